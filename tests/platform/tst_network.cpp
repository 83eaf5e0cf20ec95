// The network belongs to its context: a rebuilt context starts with no running request, the
// built-in time-out and no cookies, and what the old one left behind cannot reach the new one.
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/Network.h"
#include "support/TestContext.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

class Recorder final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *) override { ++calls; }
    void requestFailed(HttpRequest *) override { ++calls; }
    int calls = 0;
};

Network &network() { return AppContext::instance().network(); }

// Takes connections and never answers, so a request to it keeps running.
class SilentServer final {
public:
    SilentServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection())
                s->setParent(&server_);
            ++connections;
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }
    int connections = 0;

private:
    QTcpServer server_;
};

} // namespace

class TstNetwork : public QObject {
    Q_OBJECT
private slots:
    void runningRequestsStayWithTheirContext();
    void timeOutAndCookiesStartFresh();
};

void TstNetwork::runningRequestsStayWithTheirContext()
{
    TestContext ctx;
    SilentServer server;
    Recorder oldRecorder;
    auto old = HttpRequest::create(server.url());
    old->setDelegate(&oldRecorder);
    old->startAsynchronous();
    QCOMPARE(network().runningCount(), 1);
    QVERIFY(QTest::qWaitFor([&] { return server.connections >= 1; }, 5000));

    ctx.rebuild();
    QCOMPARE(network().runningCount(), 0);
    QVERIFY(old->isCancelled());
    QVERIFY(!old->isExecuting());
    QVERIFY(!old->delegate());

    Recorder recorder;
    auto current = HttpRequest::create(server.url());
    current->setDelegate(&recorder);
    current->startAsynchronous();
    QCOMPARE(network().runningCount(), 1);
    // The old request, cancelled again and then gone, leaves the new network's count alone.
    old->cancel();
    old.reset();
    QCOMPARE(network().runningCount(), 1);
    QCOMPARE(oldRecorder.calls, 0);

    current->cancel();
    QCOMPARE(network().runningCount(), 0);
    QCOMPARE(recorder.calls, 0);
}

void TstNetwork::timeOutAndCookiesStartFresh()
{
    TestContext ctx;
    const QUrl site(QStringLiteral("http://127.0.0.1:9/"));
    QCOMPARE(network().defaultTimeOutSeconds(), Network::kBuiltInTimeOutSeconds);
    network().setDefaultTimeOutSeconds(5);
    QCOMPARE(HttpRequest::create(site)->timeOutSeconds(), 5.0);
    auto made = HttpRequest::create(site);
    QVERIFY(network().accessManager().cookieJar()->setCookiesFromUrl(
        {QNetworkCookie("PHPSESSID", "abc")}, site));
    QCOMPARE(network().accessManager().cookieJar()->cookiesForUrl(site).size(), 1);

    ctx.rebuild();
    QCOMPARE(network().defaultTimeOutSeconds(), Network::kBuiltInTimeOutSeconds);
    QCOMPARE(HttpRequest::create(site)->timeOutSeconds(), Network::kBuiltInTimeOutSeconds);
    QVERIFY(network().accessManager().cookieJar()->cookiesForUrl(site).isEmpty());
    // A request made before keeps the time-out it was made with.
    QCOMPARE(made->timeOutSeconds(), 5.0);

    // Clearing the session drops the cookies of this network.
    QVERIFY(network().accessManager().cookieJar()->setCookiesFromUrl(
        {QNetworkCookie("PHPSESSID", "def")}, site));
    network().clearSession();
    QVERIFY(network().accessManager().cookieJar()->cookiesForUrl(site).isEmpty());
}

QTEST_MAIN(TstNetwork)
#include "tst_network.moc"
