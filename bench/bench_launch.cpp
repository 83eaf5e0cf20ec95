// The whole process: launching the application until its window's first paint and quitting
// (--quit-after 0), against the bare window (one line of Chinese text) doing the same. Each run
// is a fresh process; its wall time and peak resident memory (reached at start-up) are counted.
// The two programs alternate run by run (app, bare, app, bare, ...), so that a change of the
// machine's load falls on both sides of a pair, and each figure is the median of the pairs'
// ratios with their smallest and largest. Every figure is taken twice: offscreen, and on an X
// display of a virtual server (Xvfb) that the benchmark starts itself; DISPLAY names that server
// for both, so that nothing in the caller's environment changes the figures (without Xvfb the
// display figures are skipped and DISPLAY is unset). The application talks to a stand-in
// service process and keeps one home folder, so every measured run is a later launch of an
// installed program.
//   bench_launch [--pairs N]        (default 15)
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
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

struct Run {
    bool ok = false;
    double ms = 0;
    double rssMiB = 0;
};

// What the runs inherit: this process's environment without anything that picks a window
// system or changes Qt's output, then `extra`.
std::vector<std::string> environmentWith(const QStringList &extra)
{
    static const char *const dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "QT_LOGGING_RULES=",
                                          "QT_DEBUG_PLUGINS=", "WANDELO_HOME="};
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (std::none_of(std::begin(dropped), std::end(dropped), [&entry](const char *d) { return entry.rfind(d, 0) == 0; }))
            env.push_back(entry);
    }
    for (const QString &e : extra)
        env.push_back(e.toStdString());
    return env;
}

// Starts the program and waits for it to end.
Run runProcess(const QStringList &command, std::vector<std::string> env)
{
    std::vector<std::string> args;
    for (const QString &a : command)
        args.push_back(a.toStdString());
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
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.rssMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printFigure(const QString &name, const std::vector<double> &app, const std::vector<double> &bare)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < app.size() && i < bare.size(); ++i)
        ratios.push_back(bare[i] > 0 ? app[i] / bare[i] : 0);
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-26s %10.1f %10.1f %7.2fx  %.2fx-%.2fx\n", qPrintable(name), median(app), median(bare), median(ratios),
                ratios.empty() ? 0 : *least, ratios.empty() ? 0 : *most);
    std::fflush(stdout);
}

// One mode: a warm-up run of each, then `pairs` pairs, app first.
bool measure(const QString &mode, int pairs, const QStringList &app, const QStringList &appEnv, const QStringList &bareEnv)
{
    const QStringList bare = {QStringLiteral(BARE_WINDOW_EXE)};
    if (!runProcess(app, environmentWith(appEnv)).ok || !runProcess(bare, environmentWith(bareEnv)).ok) {
        std::fprintf(stderr, "bench_launch: a %s launch failed\n", qPrintable(mode));
        return false;
    }
    std::vector<double> appMs, bareMs, appMiB, bareMiB;
    for (int i = 0; i < pairs; ++i) {
        const Run a = runProcess(app, environmentWith(appEnv));
        const Run b = runProcess(bare, environmentWith(bareEnv));
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "bench_launch: a %s launch failed\n", qPrintable(mode));
            return false;
        }
        appMs.push_back(a.ms);
        bareMs.push_back(b.ms);
        appMiB.push_back(a.rssMiB);
        bareMiB.push_back(b.rssMiB);
    }
    printFigure(QStringLiteral("launch/%1/wall_ms").arg(mode), appMs, bareMs);
    printFigure(QStringLiteral("launch/%1/peak_rss_MiB").arg(mode), appMiB, bareMiB);
    return true;
}

// A virtual X server on a display number it chooses itself; empty when there is none.
QString startXvfb(QProcess &server)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (exe.isEmpty())
        return {};
    server.setProgram(exe);
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start();
    if (!server.waitForStarted() || !server.waitForReadyRead(10000))
        return {};
    const QByteArray number = server.readLine().trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int pairs = 15;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--pairs")); at >= 0)
        pairs = std::max(1, args.value(at + 1).toInt());

    // The stand-in service as a process of its own, so that it answers while a launch is awaited.
    QProcess service;
    service.setProgram(QStringLiteral(STANDIN_EXE));
    service.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    service.start();
    if (!service.waitForStarted() || !service.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench_launch: the stand-in service did not start\n");
        return 1;
    }
    const QByteArray first = service.readLine().trimmed();  // "listening on 127.0.0.1:PORT"
    const QString serviceUrl = QStringLiteral("http://%1/").arg(QString::fromLatin1(first.mid(first.lastIndexOf(' ') + 1)));
    QTemporaryDir home;
    const QStringList appCommand = {QStringLiteral(WANDELO_EXE), QStringLiteral("--quit-after"), QStringLiteral("0"),
                                    QStringLiteral("--service-url"), serviceUrl};
    const QString homeEnv = QStringLiteral("WANDELO_HOME=") + home.path();

    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    const QStringList displayEnv = display.isEmpty() ? QStringList() : QStringList{QStringLiteral("DISPLAY=") + display};
    std::printf("# %d pairs per figure, app and bare window alternating; DISPLAY=%s for every run\n", pairs,
                display.isEmpty() ? "(unset: no Xvfb, display figures skipped)" : qPrintable(display));
    std::printf("%-26s %10s %10s %8s  %s\n", "figure", "app", "bare", "ratio", "min-max (per pair)");

    // The first launch sets up the home folder (departure city, settings) and warms the file cache.
    runProcess(appCommand, environmentWith(displayEnv + QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen"), homeEnv}));

    bool ok = true;
    const QStringList offscreen = displayEnv + QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    ok = measure(QStringLiteral("offscreen"), pairs, appCommand, offscreen + QStringList{homeEnv}, offscreen) && ok;
    if (!display.isEmpty()) {
        const QStringList onDisplay = displayEnv + QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
        ok = measure(QStringLiteral("display"), pairs, appCommand, onDisplay + QStringList{homeEnv}, onDisplay) && ok;
        xvfb.terminate();
        xvfb.waitForFinished();
    }
    service.terminate();
    service.waitForFinished();
    return ok ? 0 : 1;
}
