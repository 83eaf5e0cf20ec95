/*
 * Every check runs the same path: verify(), or the hook that install() gives the services, calls
 * check(), which gathers secrets through secretsWith() and passes them with the captured log to
 * findSecret(). Only the first match is reported. The reporter lives in a function-local static
 * that setReporter() replaces.
 */
#include "support/LogGuard.h"

#include "StandInService.h"
#include "core/BuildConfig.h"
#include "platform/AppContext.h"
#include "support/TestContext.h"

#include <QtTest>

namespace {

// Short values (a one-digit code, "0") would match by chance; real secrets are longer.
constexpr int kShortest = 6;

QStringList secretsWith(const StandInService *going)
{
    QStringList secrets;
    for (const StandInService *s : StandInService::liveServices())
        secrets += s->secretsSeen();
    // Added explicitly, so its secrets count whether or not liveServices() still lists it;
    // removeDuplicates() absorbs the overlap.
    if (going)
        secrets += going->secretsSeen();
    // The build's secrets are read only while an application context exists.
    if (AppContext::exists())
        secrets << BuildConfig::apiPasswordDigest() << BuildConfig::weiboAppSecret();
    secrets.removeDuplicates();
    return secrets;
}

LogGuard::Reporter &reporter()
{
    static LogGuard::Reporter r;
    return r;
}

void check(const StandInService *going)
{
    const QString found = LogGuard::findSecret(TestContext::logLines(), secretsWith(going));
    if (found.isEmpty())
        return;
    if (reporter())
        reporter()(found);
    else if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(found), __FILE__, __LINE__);
    else
        qFatal("log guard: %s", qPrintable(found));
}

}  // namespace

namespace LogGuard {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    StandInService::setGoingHook([](const StandInService &service) { check(&service); });
}

QString findSecret(const QStringList &lines, const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (secret.size() < kShortest)
            continue;
        // The secret is masked before the line is cut to 200 characters, so one that crosses the
        // cut leaves no fragment in the message.
        for (const QString &line : lines)
            if (line.contains(secret))
                return QStringLiteral("a secret (%1 characters) reached the log in: %2")
                    .arg(secret.size())
                    .arg(QString(line).replace(secret, QStringLiteral("<secret>")).left(200));
    }
    return {};
}

QStringList knownSecrets() { return secretsWith(nullptr); }

void verify() { check(nullptr); }

void setReporter(Reporter r) { reporter() = std::move(r); }

}  // namespace LogGuard
