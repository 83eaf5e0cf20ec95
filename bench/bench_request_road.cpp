// The reply envelope plus a typed parse against a bare JSON parse, and one GET through the
// request road against a bare QNetworkAccessManager GET of the same address on loopback.
#include "StandInService.h"
#include "core/BusiManager.h"
#include "core/RespondDataHelper.h"
#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"
#include "platform/Json.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>

namespace {

// About 100 KB of route-list-like JSON.
QByteArray bigReply()
{
    // Each pass adds one row, so the loop ends with 400 rows, whose ids run from 10000 to 10399.
    QJsonArray rows;
    for (int i = 0; rows.size() < 400; ++i) {
        rows.append(QJsonObject{{"id", 10000 + i},
                                {"title", QStringLiteral("北京-三亚双飞5日游 第%1号线路 豪华酒店 含接送").arg(i)},
                                {"price", 2999 + i},
                                {"market_price", 3999 + i},
                                {"days", 5},
                                {"pic", QStringLiteral("http://127.0.0.1/pic/%1.jpg").arg(i)},
                                {"lxs_name", QStringLiteral("北京快乐旅行社有限公司")}});
    }
    return QJsonDocument(QJsonObject{{"error", 0}, {"next_page", 2}, {"list", rows}}).toJson(QJsonDocument::Compact);
}

// Takes three of the seven fields each row carries; the typed parse converts these and leaves the
// rest untouched.
struct Row {
    int id = 0;
    QString title;
    double price = 0;
};

void BM_BareJsonParse(benchmark::State &state)
{
    BenchHarness::runBareJsonParse(state, bigReply());
}
BENCHMARK(BM_BareJsonParse);

void BM_EnvelopeAndTypedParse(benchmark::State &state)
{
    const QByteArray body = bigReply();
    // One replied request serves all iterations, so the loop measures the parse alone, with no
    // network in it.
    const auto request = BenchHarness::replied(QStringLiteral("http://127.0.0.1/app.php?c=a&m=b"), body);
    for (auto _ : state) {
        // A fresh list for each iteration, so growing and freeing it counts as part of the typed
        // parse.
        QList<Row> rows;
        const int code = RespondDataHelper::parseObjectReply(request.get(), "bench, Error code: %d", [&](const QJsonObject &o) {
            for (const QJsonValue &v : Json::toArray(o.value(QLatin1String("list")))) {
                const QJsonObject r = v.toObject();
                rows.append({Json::toInt(r.value(QLatin1String("id"))), Json::toString(r.value(QLatin1String("title"))),
                             Json::toDouble(r.value(QLatin1String("price")))});
            }
        });
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(rows);
    }
    // Iterations times the body size lets the report show throughput in bytes per second next to
    // the time.
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}
BENCHMARK(BM_EnvelopeAndTypedParse);

// Turns the asynchronous request into a blocking wait. Both outcomes quit the loop, so a failed
// request cannot leave the benchmark hanging. The outcome must arrive while exec() is running,
// because a quit() made before it is lost.
class Waiter final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *) override { loop.quit(); }
    void requestFailed(HttpRequest *) override { loop.quit(); }
    QEventLoop loop;
};

StandInService *g_service = nullptr;

void BM_RequestRoadGet(benchmark::State &state)
{
    Waiter w;
    // Warm: fetch the token once.
    auto first = HttpRequest::create(ServiceCalls::url(ServiceCall::GetConfig));
    first->setDelegate(&w);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(first);
    w.loop.exec();
    // Every iteration makes a new request but shares the one waiter, which works because only one
    // request is under way at a time.
    for (auto _ : state) {
        auto r = HttpRequest::create(ServiceCalls::url(ServiceCall::GetConfig));
        r->setDelegate(&w);
        BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
        w.loop.exec();
    }
}
// Most of a request is spent waiting in the event loop, which CPU time would leave out, so
// wall-clock time is used.
BENCHMARK(BM_RequestRoadGet)->UseRealTime();

void BM_BareNetworkGet(benchmark::State &state)
{
    // One manager for all iterations, so that its set-up is not measured and connections can be
    // reused.
    QNetworkAccessManager nam;
    // The token comes straight from the service object before the loop, so the bare GET carries
    // one without a request to fetch it.
    const QString token = g_service->issueToken();
    const QUrl url(g_service->baseUrl() + QStringLiteral("app.php?c=ios_config&m=get_config&token=") + token);
    for (auto _ : state) {
        QNetworkRequest req(url);
        // With this header set by hand, Qt leaves decompression to the caller, so readAll()
        // returns the body as it was sent.
        req.setRawHeader("Accept-Encoding", "gzip");
        QNetworkReply *reply = nam.get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        benchmark::DoNotOptimize(reply->readAll());
        // The reply is freed once an event loop runs again, which is normally the wait of the next
        // iteration.
        reply->deleteLater();
    }
}
BENCHMARK(BM_BareNetworkGet)->UseRealTime();

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StandInService service(StandInService::defaultDataDir());
    // The service must be listening before its base URL goes into the context's settings below. It
    // is local to main, so g_service is valid only until main returns.
    service.listen(0);
    g_service = &service;
    const BenchHarness::FreshContext context({{QStringLiteral("service-url"), service.baseUrl()}});
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return BenchHarness::runRegistered(argc, argv);
}
