// The screenshot step fails a shot whose log carries a secret, as every suite does: the API
// token the stand-in issued, found when the service goes, and a secret of the build, found
// when the context goes; a clean shot writes its picture and fails nothing.
#include "ScreenshotContext.h"
#include "ScreenshotRunner.h"
#include "StandInService.h"

#include "core/BuildConfig.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstScreenshotRunner : public QObject {
    Q_OBJECT
private slots:
    void shotFailures_data();
    void shotFailures();
};

void TstScreenshotRunner::shotFailures_data()
{
    QTest::addColumn<QString>("leak");
    QTest::addColumn<QString>("failure");
    QTest::newRow("clean") << QString() << QString();
    QTest::newRow("api token") << "token" << "a secret";
    QTest::newRow("build secret") << "digest" << "a secret";
    QTest::newRow("own check") << "check" << "the shot's own check";
}

void TstScreenshotRunner::shotFailures()
{
    QFETCH(QString, leak);
    QFETCH(QString, failure);
    QTemporaryDir out;
    DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480);
    QString secret;
    const ScreenshotRegistry::Shot shot{QStringLiteral("probe"), [&](ScreenshotContext &c) {
        if (leak == QLatin1String("token"))
            secret = c.service().issueToken();
        else if (leak == QLatin1String("digest"))
            secret = BuildConfig::apiPasswordDigest();
        if (!secret.isEmpty())
            Log::write(QStringLiteral("GET app.php?c=ios_config&m=get_config&token=") + secret);
        c.check(leak != QLatin1String("check"), QStringLiteral("the shot's own check"));
    }};
    const QStringList failures = ScreenshotRunner::renderShot(shot, out.path());
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("probe_320x480.png"))));
    if (failure.isEmpty()) {
        QCOMPARE(failures, QStringList());
        return;
    }
    QVERIFY2(!failures.isEmpty() && failures.first().startsWith(failure), qPrintable(failures.join(QLatin1Char('|'))));
    for (const QString &f : failures)
        QVERIFY(secret.isEmpty() || !f.contains(secret));
}

QTEST_MAIN(TstScreenshotRunner)
#include "tst_screenshot_runner.moc"
