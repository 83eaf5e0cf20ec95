#pragma once
// What the benchmarks share: a reply as the request road hands it to the parsers, its parse
// into a model against a bare QJsonDocument::fromJson of the same bytes (both counted in bytes
// per second), an application context under a temporary home, and the run of the registered
// benchmarks.
#include "core/RespondDataHelper.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>

namespace BenchHarness {

// A request to `address` that has received `body` with status 200.
inline std::shared_ptr<HttpRequest> replied(const QString &address, const QByteArray &body)
{
    auto request = HttpRequest::create(QUrl(address));
    request->setResponse(200, body);
    return request;
}

// Each round parses the reply into a fresh Model (envelope, typed entry point, every field).
template <class Model>
void runReplyParse(benchmark::State &state, const QString &address, const QByteArray &body)
{
    const auto request = replied(address, body);
    for (auto _ : state) {
        Model model;
        const int code = RespondDataHelper::parseRespondRequest(request.get(), &model);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// The baseline of the parsing benchmarks.
inline void runBareJsonParse(benchmark::State &state, const QByteArray &body)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// An application context with the given run-time settings under a temporary home, for as long
// as this object lives (make it after the application object).
class FreshContext final {
public:
    explicit FreshContext(const QMap<QString, QString> &settings = {})
    {
        AppContext::Options options;
        options.home = home_.path();
        options.settings = settings;
        AppContext::reset(options);
    }
    ~FreshContext() { AppContext::shutdown(); }
    FreshContext(const FreshContext &) = delete;
    FreshContext &operator=(const FreshContext &) = delete;

private:
    QTemporaryDir home_;
};

// Widgets render offscreen unless the environment names a platform; call it before the
// application object is made.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks registered in this program as its command line asks.
inline int runRegistered(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}
