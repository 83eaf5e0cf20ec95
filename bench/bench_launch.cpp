// The whole process: launching the application until its window's first paint and quitting
// (--quit-after 0), against a bare Qt window with one line of Chinese text doing the same.
// Each run is a fresh process; its resident memory (the peak, reached at start-up) is counted
// as rss_MB. The application talks to a stand-in service process and keeps one home folder,
// so every measured run is a later launch of an installed program.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

QString g_serviceUrl;
QTemporaryDir *g_home = nullptr;

struct Run {
    bool ok = false;
    double seconds = 0;
    double rssMB = 0;
};

// Starts the program with the given arguments and extra environment and waits for it to end.
Run runProcess(const QStringList &command, const QStringList &extraEnv)
{
    std::vector<std::string> args;
    for (const QString &a : command)
        args.push_back(a.toStdString());
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QString &e : extraEnv)
        env.push_back(e.toStdString());
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.rssMB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void measure(benchmark::State &state, const QStringList &command, const QStringList &env)
{
    double rss = 0;
    for (auto _ : state) {
        const Run run = runProcess(command, env);
        if (!run.ok) {
            state.SkipWithError("the process failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        rss += run.rssMB;
    }
    state.counters["rss_MB"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
}

const QStringList kOffscreen = {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("QT_LOGGING_RULES=*.debug=false;qt.qpa.*=false")};

QStringList appCommand()
{
    return {QStringLiteral(WANDELO_EXE), QStringLiteral("--quit-after"), QStringLiteral("0"),
            QStringLiteral("--service-url"), g_serviceUrl};
}

QStringList appEnv() { return kOffscreen + QStringList{QStringLiteral("WANDELO_HOME=") + g_home->path()}; }

void BM_Launch_App(benchmark::State &state) { measure(state, appCommand(), appEnv()); }
void BM_Launch_BareWindow(benchmark::State &state)
{
    measure(state, {QStringLiteral(BARE_WINDOW_EXE)}, kOffscreen);
}

}

BENCHMARK(BM_Launch_App)->Name("BM_Launch/app")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Launch_BareWindow)->Name("BM_Launch/bare")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // The stand-in service as a process of its own, so that it answers while a launch is awaited.
    QProcess service;
    service.setProgram(QStringLiteral(STANDIN_EXE));
    service.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    service.setProcessChannelMode(QProcess::SeparateChannels);
    service.start();
    if (!service.waitForStarted() || !service.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench_launch: the stand-in service did not start\n");
        return 1;
    }
    const QByteArray first = service.readLine().trimmed();  // "listening on 127.0.0.1:PORT"
    g_serviceUrl = QStringLiteral("http://%1/").arg(QString::fromLatin1(first.mid(first.lastIndexOf(' ') + 1)));
    QTemporaryDir home;
    g_home = &home;
    // A first launch sets up the home folder (departure city, settings) and warms the file cache.
    runProcess(appCommand(), appEnv());
    runProcess({QStringLiteral(BARE_WINDOW_EXE)}, kOffscreen);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    service.terminate();
    service.waitForFinished();
    return 0;
}
