// Entry point: answers --help, --version and a bad command line without a window system, reads
// the run-time settings, builds the application context and hands control to the application
// delegate and the event loop.
#include "app/AppOptions.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/WandeloAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<AppOptions::Answer> answer = AppOptions::answerBeforeLaunch(arguments)) {
        std::fputs(answer->out.toLocal8Bit().constData(), stdout);
        std::fputs(answer->err.toLocal8Bit().constData(), stderr);
        return answer->exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wandelo"));
    UiStyle::apply(app);

    QCommandLineParser parser;
    AppOptions::addTo(parser);
    parser.process(app);
    const AppOptions appOptions = AppOptions::read(parser);
    if (!appOptions.error.isEmpty()) {
        std::fprintf(stderr, "wandelo: %s\n", qPrintable(appOptions.error));
        return 2;
    }
    DeviceProfile::setCurrent(appOptions.screen);

    AppContext::Options options;
    options.settings = appOptions.settings;
    AppContext::reset(options);

    int rc = 0;
    {
        // --quit-after N: quit N seconds after launch; 0 quits once the window has first been painted.
        const QString quitAfter = AppContext::instance().setting(QStringLiteral("quit-after"));
        QuitAfterFirstPaint firstPaint;
        if (quitAfter.trimmed() == QLatin1String("0"))
            qApp->installEventFilter(&firstPaint);
        else if (quitAfter.toInt() > 0)
            QTimer::singleShot(quitAfter.toInt() * 1000, qApp, &QApplication::quit);
        WandeloAppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        rc = QApplication::exec();
    }
    AppContext::shutdown();
    return rc;
}
