#pragma once
// The baseline the parsing benchmarks compare against: a bare QJsonDocument::fromJson of the
// same bytes, counted in bytes per second.
#include <QByteArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

inline void runBareJsonParse(benchmark::State &state, const QByteArray &body)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}
