// Entry point: reads the run-time settings, builds the application context and hands control
// to the application delegate and the event loop.
#include "app/QuitAfterFirstPaint.h"
#include "app/WandeloAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/WebBrowserViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    WebBrowserViewController::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wandelo"));
    UiStyle::apply(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    // Build settings (also WANDELO_<NAME> environment variables), then run-time ones.
    const QStringList names = {
        QStringLiteral("service-url"),        QStringLiteral("api-account"),
        QStringLiteral("api-password-digest"), QStringLiteral("map-service-url"),
        QStringLiteral("map-service-key"),    QStringLiteral("analytics-key"),
        QStringLiteral("wechat-app-id"),      QStringLiteral("weibo-app-key"),
        QStringLiteral("weibo-app-secret"),   QStringLiteral("weibo-redirect-url"),
        QStringLiteral("weibo-api-url"),      QStringLiteral("version-file-url"),
        QStringLiteral("share-config-url"),   QStringLiteral("location-nmea"),
        QStringLiteral("location-services"),  QStringLiteral("location-timeout"),
        QStringLiteral("quit-after")};
    for (const QString &n : names)
        parser.addOption(QCommandLineOption(n, n, QStringLiteral("value")));
    parser.process(app);

    AppContext::Options options;
    for (const QString &n : names)
        if (parser.isSet(n))
            options.settings.insert(n, parser.value(n));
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
