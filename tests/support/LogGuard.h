#pragma once
#include <QString>
#include <QStringList>

// Fails the running test when the captured log holds a secret: an API token, an auto-login code,
// a password, an SMS code or a Sina Weibo token that a stand-in service of this process issued or
// was sent, or one of the build's secrets (API password digest, application secrets). The test
// context runs it as it goes, and so does each stand-in service as it goes.
namespace LogGuard {
// Installs the stand-in services' hook; called by the test context.
void install();
// The first secret the lines hold, described without the secret itself; empty when none.
[[nodiscard]] QString findSecret(const QStringList &lines, const QStringList &secrets);
// Every secret known now (the stand-in services alive, the build's secrets).
[[nodiscard]] QStringList knownSecrets();
// Checks the captured log against every secret known now; a find fails the running test.
void verify();
}
