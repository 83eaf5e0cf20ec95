// stand-in-service --port N --data DIR [--token-lifetime S] [--state DIR]
#include "StandInService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 0 is the end the signal handler writes to, index 1 the end the event loop watches. The
// pair is global because a handler is given nothing but the signal number.
int g_signalFds[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls are allowed: write() is one, while Qt
// calls, allocation and stdio are not. A single byte makes the other end readable, and its value
// carries no meaning.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[0], &byte, 1);
}

// SIGTERM and SIGINT end the event loop through a socket pair, outside the signal handler.
bool installSignalHandlers(QCoreApplication &app)
{
    // The pair has to exist before the handlers are set below, since a signal may arrive right
    // after sigaction() and would otherwise find no descriptor to write to.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFds) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        // The notifier fires for as long as unread bytes remain, so it is switched off at the
        // first one; a second signal then leaves its byte unread and does not ask to quit again.
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalFds[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted go on after the handler returns instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

// One line per request: the call or path and the outcome, never a token, password or code.
void logRequest(const StandInRequest &r)
{
    // The path is used only when both names are empty; with just one of them set the slash stays,
    // as in "name/".
    const QString what = r.controller.isEmpty() && r.method.isEmpty() ? r.path : r.controller + QLatin1Char('/') + r.method;
    QString line = QStringLiteral("%1 %2 %3").arg(r.httpMethod, what).arg(r.status);
    // -1 stands for no error code, so a code of 0 is still printed.
    if (r.errorCode != -1)
        line += QStringLiteral(" error=%1").arg(r.errorCode);
    if (!r.fault.isEmpty())
        line += QStringLiteral(" fault=%1").arg(r.fault);
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Behind a pipe stdout is block-buffered; without the flush a reading process would see the
    // lines late.
    std::fflush(stdout);
}

}

// Exit codes: 2 for unusable option values or a missing data folder, 1 when the signal handlers or
// the port cannot be set up, otherwise the event loop's own code, 0 after quit().
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("stand-in-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in travel service on 127.0.0.1 for tests and the demo."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("DIR"),
                                        StandInService::defaultDataDir());
    const QCommandLineOption lifetimeOption(QStringLiteral("token-lifetime"),
                                            QStringLiteral("Lifetime of an API token in seconds."),
                                            QStringLiteral("S"), QStringLiteral("7200"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("Folder that keeps accounts, auto-login codes, sessions, orders and "
                                                        "online favourites across runs; without it they live in memory."),
                                         QStringLiteral("DIR"));
    parser.addOptions({portOption, dataOption, lifetimeOption, stateOption});
    // Ends the program itself on --help or an unknown option, so the checks below see parsed
    // options only.
    parser.process(app);

    bool portOk = false;
    // Read as a uint so that the range check sees the full number: 70000 is refused here, where
    // the cast to quint16 would turn it into 4464.
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool lifetimeOk = false;
    const int lifetime = parser.value(lifetimeOption).toInt(&lifetimeOk);
    if (!portOk || port > 65535 || !lifetimeOk || lifetime <= 0) {
        std::fprintf(stderr, "stand-in-service: --port needs 0..65535 and --token-lifetime a positive number\n");
        return 2;
    }
    const QString dataDir = parser.value(dataOption);
    if (!QDir(dataDir).exists()) {
        std::fprintf(stderr, "stand-in-service: no data folder %s\n", qPrintable(dataDir));
        return 2;
    }
    if (!installSignalHandlers(app)) {
        std::fprintf(stderr, "stand-in-service: cannot install signal handlers\n");
        return 1;
    }

    StandInService service(dataDir);
    service.setTokenLifetime(lifetime);
    if (parser.isSet(stateOption)) {
        QString problem;
        // A problem with the state folder is printed but does not end the run.
        if (!service.setStateDir(parser.value(stateOption), &problem))
            std::fprintf(stderr, "stand-in-service: %s\n", qPrintable(problem));
    }
    // Listening starts after the token lifetime and the state folder are set, so the first request
    // already finds both.
    if (!service.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "stand-in-service: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    QObject::connect(&service, &StandInService::requestReceived, &app, logRequest);
    QObject::connect(&service, &StandInService::announced, &app, [](const QString &line) {
        std::fprintf(stdout, "%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    });
    // With --port 0 this line is where a caller learns the real port, hence service.port() and not
    // the option's value.
    std::fprintf(stdout, "listening on 127.0.0.1:%u\n", static_cast<unsigned>(service.port()));
    std::fflush(stdout);

    const int rc = QCoreApplication::exec();
    std::fprintf(stdout, "stopped\n");
    std::fflush(stdout);
    return rc;
}
