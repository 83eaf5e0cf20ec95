// Entry point: reads the run-time settings, builds the application context and hands control
// to the application delegate and the event loop.
#include "app/AppOptions.h"
#include "app/WandeloAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/WebBrowserViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    WebBrowserViewController::prepareProcess();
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
        WandeloAppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        const int quitAfter = AppContext::instance().setting(QStringLiteral("quit-after")).toInt();
        if (quitAfter > 0)
            QTimer::singleShot(quitAfter * 1000, qApp, &QApplication::quit);
        rc = QApplication::exec();
    }
    AppContext::shutdown();
    return rc;
}
