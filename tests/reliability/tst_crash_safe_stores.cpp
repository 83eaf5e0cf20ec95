// Kills a process that keeps writing the stores, at random moments, and reopens every store after
// each kill: each must read whole (some state the writer saved), never torn and never gone.
// The writer's stores: favourites, search history, settings, a cached detail, the profile, the
// banners, the theme categories and the share configuration.
#include "StoreSnapshot.h"

#include "model/WandeloFav.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "model/WandeloSearchHistory.h"
#include "platform/AppContext.h"
#include "platform/UserDefaults.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

// Runs rounds of start, kill and check on one home directory that outlives them, so each writer
// carries on from what the killed one left. checkStores() points this process at that directory
// and returns an empty string or the first fault it meets, which the test reports with the number
// of the round. What is read is judged against values worked out from the generation it carries,
// so the killed writer need not say how far it got.
class TstCrashSafeStores final : public QObject {
    Q_OBJECT
private slots:
    void storesReadWholeAfterEveryKill();

private:
    static QString checkStores(const QString &home);
};

QString TstCrashSafeStores::checkStores(const QString &home)
{
    const QMap<QString, QString> shot = storeSnapshot(home);

    const auto &favs = WandeloFavListLocal::Instance().favList();
    if (favs.isEmpty())
        return QStringLiteral("favourites gone");
    for (const WandeloFavPtr &f : favs)
        if (f->routeTitle != StoreGeneration::mark(StoreGeneration::generationOfRouteId(f->routeID)))
            return QStringLiteral("favourite %1 not whole: %2").arg(f->routeID).arg(f->routeTitle);

    const QStringList keywords = WandeloSearchHistory::Instance().keywordList();
    if (keywords.isEmpty())
        return QStringLiteral("search history gone");
    static const QRegularExpression keyword(QStringLiteral("^g[0-9]+-(三亚|九寨沟|厦门)$"));
    for (const QString &k : keywords)
        if (!keyword.match(k).hasMatch())
            return QStringLiteral("keyword not whole: %1").arg(k);

    UserDefaults &defaults = AppContext::instance().defaults();
    if (defaults.value(QLatin1String(StoreGeneration::kSteadyKey)).toInt() != 310000)
        return QStringLiteral("a setting written once is gone");
    const QString setting = defaults.value(QLatin1String(StoreGeneration::kSettingKey)).toString();
    if (StoreGeneration::generationOfSetting(setting) == 0)
        return QStringLiteral("setting not whole: %1").arg(setting);

    // The stores written whole in one save: each line carries one generation, and as many
    // entries as that generation has.
    const int detail = generationOfLine(shot.value(QStringLiteral("detail")));
    if (detail == 0 || shot.value(QStringLiteral("detail")).count(QLatin1Char('g')) != StoreGeneration::scheduleDays(detail) + 1)
        return QStringLiteral("cached detail not whole: %1").arg(shot.value(QStringLiteral("detail")));
    const int banners = generationOfLine(shot.value(QStringLiteral("banners")));
    if (banners == 0 || shot.value(QStringLiteral("banners")).count(QLatin1Char(',')) + 1 != StoreGeneration::adCount(banners))
        return QStringLiteral("banners not whole: %1").arg(shot.value(QStringLiteral("banners")));
    const int themes = generationOfLine(shot.value(QStringLiteral("themes")));
    if (themes == 0 || shot.value(QStringLiteral("themes")).count(QLatin1Char(',')) + 1 != StoreGeneration::categoryCount(themes))
        return QStringLiteral("theme categories not whole: %1").arg(shot.value(QStringLiteral("themes")));
    for (const char *store : {"profile", "share"}) {
        const QString line = shot.value(QLatin1String(store));
        if (generationOfLine(line) == 0 || line.count(QLatin1Char('g')) < 2)
            return QStringLiteral("%1 not whole: %2").arg(QLatin1String(store), line);
    }
    return {};
}

void TstCrashSafeStores::storesReadWholeAfterEveryKill()
{
    const int kills = qEnvironmentVariableIsSet("WANDELO_CRASH_KILLS") ? qEnvironmentVariableIntValue("WANDELO_CRASH_KILLS") : 200;
    // The seed fixes the delays, not the exact instruction at which a kill lands.
    const quint32 seed = qEnvironmentVariableIsSet("WANDELO_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("WANDELO_CRASH_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("kills: %d, seed: %u (WANDELO_CRASH_SEED repeats a run)", kills, seed);
    QRandomGenerator random(seed);
    QTemporaryDir home;
    QVERIFY(home.isValid());

    for (int k = 0; k < kills; ++k) {
        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER), {home.path()});
        QVERIFY(writer.waitForStarted());
        // The first run writes a whole generation before it may die; later runs die anywhere,
        // while starting up included.
        if (k == 0)
            QVERIFY(writer.waitForReadyRead(60000));
        // Microseconds, so the delay stays below 60 ms.
        QThread::usleep(random.bounded(60000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        // The writer must be gone before the check, or it could still change the files being read.
        QVERIFY(writer.waitForFinished(10000));
        const QString fault = checkStores(home.path());
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("after kill %1: %2").arg(k + 1).arg(fault)));
    }
    AppContext::shutdown();
}

QTEST_GUILESS_MAIN(TstCrashSafeStores)
#include "tst_crash_safe_stores.moc"
