// The log guard finds what a stand-in service issued or was sent under a secret's name, and the
// build's secrets, in any captured line; it names the line with the secret blanked out.
#include "StandInService.h"
#include "core/BusiManager.h"
#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"
#include "support/LogGuard.h"
#include "support/StandInFixture.h"
#include "support/TestContext.h"

#include <QtTest>

namespace {
class Listener final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *) override {}
    void requestFailed(HttpRequest *) override {}
};
}  // namespace

class TstLogGuard final : public QObject {
    Q_OBJECT
private slots:
    void findsSecretsInLines_data();
    void findsSecretsInLines();
    void knowsWhatTheServiceIssuedAndWasSent();

private:
    // As a member it still exists if a failed check leaves the test method before the delegate is
    // cleared.
    Listener listener_;
};

void TstLogGuard::findsSecretsInLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("found");
    QTest::newRow("clean") << QStringList{QStringLiteral("GET app.php?c=ios_xianlu&m=xianlu")} << false;
    QTest::newRow("token in an address") << QStringList{QStringLiteral("GET app.php?token=3f9a0c1d2e")} << true;
    QTest::newRow("password in a line") << QStringList{QStringLiteral("a"), QStringLiteral("body p+&%密码ab")} << true;
    // "12" is among the secrets, but a value this short would match harmless text, so no find is
    // expected.
    QTest::newRow("too short to tell") << QStringList{QStringLiteral("zone 12")} << false;
    // Six of the token's ten characters: only the whole value counts.
    QTest::newRow("part of a secret") << QStringList{QStringLiteral("3f9a0c")} << false;
}

void TstLogGuard::findsSecretsInLines()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, found);
    const QStringList secrets{QStringLiteral("3f9a0c1d2e"), QStringLiteral("p+&%密码ab"), QStringLiteral("12")};
    const QString description = LogGuard::findSecret(lines, secrets);
    QCOMPARE(!description.isEmpty(), found);
    // The two-character secret is left out, as it could stand in a description by chance.
    for (const QString &s : secrets)
        if (s.size() >= 6)
            QVERIFY(!description.contains(s));
}

void TstLogGuard::knowsWhatTheServiceIssuedAndWasSent()
{
    StandInFixture f;
    QVERIFY(f.ok);
    StandInService &service = *f.service;
    const QString issued = service.issueToken();
    QVERIFY(LogGuard::knownSecrets().contains(issued));

    // The road asks for a token with the API account, then sends the call with that token.
    auto config = ServiceCalls::request(ServiceCall::GetConfig);
    config->setDelegate(&listener_);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(config);
    QTRY_VERIFY(!service.requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).isEmpty());
    const QStringList known = LogGuard::knownSecrets();
    // get_token precedes get_config, so first() has an entry once the wait above is over.
    const StandInRequest tokenRequest = service.requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).first();
    QVERIFY(known.contains(tokenRequest.field(QStringLiteral("password"))));
    QVERIFY(known.contains(service.requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).first().token));
    // The account name travels in the same request as the password but is not a secret.
    QVERIFY(!known.contains(tokenRequest.field(QStringLiteral("username"))));
    config->clearDelegatesAndCancel();
}

QTEST_GUILESS_MAIN(TstLogGuard)
#include "tst_log_guard.moc"
