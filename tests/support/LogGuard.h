#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Fails the running test when the captured log holds a secret: an API token, an auto-login code,
// a password, an SMS code or a Sina Weibo token that a stand-in service of this process issued or
// was sent, or one of the build's secrets (API password digest, application secrets). The test
// context runs it as it goes, and so does each stand-in service as it goes. A find goes to the
// reporter when one is set (a program that is no Qt Test suite counts it as its own failure),
// else fails the running Qt Test function, else ends the process.
namespace LogGuard {
// Installs the stand-in services' hook; called by the test context.
void install();
// The first secret the lines hold, described without the secret itself; empty when none.
[[nodiscard]] QString findSecret(const QStringList &lines, const QStringList &secrets);
// Every secret known now (the stand-in services alive, the build's secrets).
[[nodiscard]] QStringList knownSecrets();
// Checks the captured log against every secret known now; a find is reported as above.
void verify();
// Where finds go (empty: the running Qt Test function, or the end of the process).
using Reporter = std::function<void(const QString &find)>;
void setReporter(Reporter reporter);
}
