// Runs one save of every store in a separate process against the faults a phone's storage
// meets: a full disk (a file-size limit), a read-only home, store files and folders replaced by
// links, and damaged files. Afterwards each store must read back its old or its new content
// (the new one exactly when the writer's caller was told it was saved), never less, and
// nothing outside the home may change.
#include "StoreSnapshot.h"

#include "platform/StoreFile.h"
#include "support/FileModes.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// The order matters: runStep() returns the names in the order the writer prints them, and the
// tests compare that list with this one as a whole.
const QStringList kStores = {QStringLiteral("favourites"), QStringLiteral("history"), QStringLiteral("settings"),
                             QStringLiteral("detail"),     QStringLiteral("profile"), QStringLiteral("banners"),
                             QStringLiteral("themes"),     QStringLiteral("share")};

struct Limits {
    qint64 fileSize = -1;    // RLIMIT_FSIZE in bytes; -1: none
    bool asNobody = false;   // as root, run as an account without root's rights
};

// Runs the writer's one step of generation n; the stores it reported saved.
QStringList runStep(const QString &home, int n, Limits limits = {})
{
    // Each step is a process of its own, so its limits and account end with it. The answer lists
    // the stores whose "saved" line was printed, and a writer that failed as a whole gives one
    // entry that is no store's name.
    QProcess writer;
    // Runs in the child between fork and exec. The file-size limit, the ignored signal and the
    // changed account carry over to the writer, while the test process keeps its own.
    writer.setChildProcessModifier([limits] {
        if (limits.fileSize >= 0) {
            // Past the limit a write fails with EFBIG as on a full disk, instead of killing.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(limits.fileSize), rlim_t(limits.fileSize)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Groups go first and the user last, because after setuid() the process has no right to
        // change the others. Without root the writer stays on the test's own account, to which
        // permission bits apply anyway.
        if (limits.asNobody && ::geteuid() == 0) {
            ::setgroups(0, nullptr);
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
        }
    });
    writer.start(QStringLiteral(STORE_WRITER), {home, QStringLiteral("--step"), QString::number(n)});
    if (!writer.waitForFinished(120000) || writer.exitCode() != 0) {
        qWarning("store writer: exit %d: %s", writer.exitCode(), writer.readAllStandardError().constData());
        // Neither empty nor equal to kStores, so a comparison with either fails: a crash cannot
        // pass for "nothing was saved".
        return {QStringLiteral("writer did not finish")};
    }
    QStringList saved;
    for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
        if (line.endsWith(" saved"))
            saved << QString::fromLatin1(line.left(line.size() - 6));
    return saved;
}

bool copyTree(const QString &from, const QString &to)
{
    // The "/." copies what is in the folder, hidden entries too, into the existing target instead
    // of making a subfolder; -a keeps links as links and modes as they are.
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), to}) == 0;
}

void walk(const QString &root, const std::function<void(const QByteArray &)> &each)
{
    each(QFile::encodeName(root));
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        each(QFile::encodeName(it.next()));
}

// Every file of the tree with its content, links by their target.
QMap<QString, QByteArray> treeContent(const QString &root)
{
    QMap<QString, QByteArray> content;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Links are asked about first, since isFile() follows them. Pipes and devices match
        // neither branch and are never opened, as reading one could block or go on without end.
        if (info.isSymLink()) {
            content.insert(path, "-> " + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isFile()) {
            QFile f(path);
            content.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
        }
    }
    return content;
}

QString documentsOf(const QString &home) { return home + QStringLiteral("/Documents"); }

}  // namespace

class TstStoreFaults final : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsOldOrNew_data();
    void fullDiskKeepsOldOrNew();
    void readOnlyHomeKeepsEverything();
    void linksAreReplacedNotFollowed();
    void linkedFolderIsRefused();
    void damagedStoresAreKeptAside();
    void firstStartProtectsFiles();
    void cleanupTestCase() { AppContext::shutdown(); }

private:
    // A home holding generation 1 of every store, and the snapshot of generation 2 written to a
    // copy of it without faults.
    void prepare(QTemporaryDir &home, QMap<QString, QString> *before, QMap<QString, QString> *after);
    static void checkOldOrNew(const QMap<QString, QString> &before, const QMap<QString, QString> &after,
                              const QMap<QString, QString> &found, const QStringList &saved);
};

// A failed check here returns from this function alone, so callers look at
// QTest::currentTestFailed() before going on.
void TstStoreFaults::prepare(QTemporaryDir &home, QMap<QString, QString> *before, QMap<QString, QString> *after)
{
    QVERIFY(home.isValid());
    QCOMPARE(runStep(home.path(), 1), kStores);
    *before = storeSnapshot(home.path());
    QTemporaryDir copy;
    QVERIFY(copyTree(home.path(), copy.path()));
    QCOMPARE(runStep(copy.path(), 2), kStores);
    *after = storeSnapshot(copy.path());
    // If both generations read the same for a store, the old-or-new check could not tell a lost
    // save from a kept one.
    for (const QString &store : kStores)
        QVERIFY2(before->value(store) != after->value(store), qPrintable(store));
}

void TstStoreFaults::checkOldOrNew(const QMap<QString, QString> &before, const QMap<QString, QString> &after,
                                   const QMap<QString, QString> &found, const QStringList &saved)
{
    for (const QString &store : kStores) {
        // A store is held to exactly one content: if only "history" was reported, history must
        // read as generation 2 and the others as generation 1. The reference keeps value()'s
        // temporary alive to the end of the loop body.
        const QString &expected = saved.contains(store) ? after.value(store) : before.value(store);
        QVERIFY2(found.value(store) == expected,
                 qPrintable(QStringLiteral("%1 (%2): found \"%3\", expected \"%4\"")
                                .arg(store, saved.contains(store) ? QStringLiteral("saved") : QStringLiteral("failed"),
                                     found.value(store), expected)));
    }
}

void TstStoreFaults::fullDiskKeepsOldOrNew_data()
{
    QTest::addColumn<qint64>("limit");
    // From no room at all to room for the small stores only.
    for (qint64 limit : {0, 1, 64, 130, 200, 300})
        QTest::addRow("%lld bytes", limit) << limit;
}

void TstStoreFaults::fullDiskKeepsOldOrNew()
{
    QFETCH(qint64, limit);
    QTemporaryDir home;
    QMap<QString, QString> before, after;
    prepare(home, &before, &after);
    if (QTest::currentTestFailed())
        return;
    const QStringList saved = runStep(home.path(), 2, {limit, false});
    qInfo("saved under the limit: %s", qPrintable(saved.join(QLatin1Char(' '))));
    // One byte is too little for any store, so nothing may be reported; for larger limits the set
    // is left open and just logged.
    if (limit <= 1)
        QCOMPARE(saved, QStringList());
    checkOldOrNew(before, after, storeSnapshot(home.path()), saved);
}

void TstStoreFaults::readOnlyHomeKeepsEverything()
{
    QTemporaryDir home;
    QMap<QString, QString> before, after;
    prepare(home, &before, &after);
    if (QTest::currentTestFailed())
        return;
    // Root passes over permission bits, so under root the writer runs as another account, and the
    // tree is handed to it.
    const bool root = ::geteuid() == 0;
    // Folders 0500 and files 0400, owned by the account the writer runs as.
    walk(home.path(), [root](const QByteArray &path) {
        struct stat st {};
        ::lstat(path.constData(), &st);
        // lchown() changes a link itself, and the chmod() below, which follows links, skips them,
        // so nothing a link points to is touched. A failed check here returns from the lambda
        // alone.
        if (root)
            QVERIFY(::lchown(path.constData(), kNobody, kNobody) == 0);
        if (!S_ISLNK(st.st_mode))
            ::chmod(path.constData(), S_ISDIR(st.st_mode) ? 0500 : 0400);
    });
    const QMap<QString, QByteArray> files = treeContent(home.path());
    const QStringList saved = runStep(home.path(), 2, {-1, true});
    // Access comes back before anything is checked, because a folder without write permission
    // would keep a plain account from removing the temporary home.
    walk(home.path(), [](const QByteArray &path) {
        struct stat st {};
        ::lstat(path.constData(), &st);
        if (!S_ISLNK(st.st_mode))
            ::chmod(path.constData(), 0700);
    });
    QCOMPARE(saved, QStringList());
    QCOMPARE(treeContent(home.path()), files);
    checkOldOrNew(before, after, storeSnapshot(home.path()), saved);
}

void TstStoreFaults::linksAreReplacedNotFollowed()
{
    // Not built with prepare(): both snapshots must be taken with the links in place, so that the
    // old content is what the stores read with them there.
    QTemporaryDir home;
    QTemporaryDir outside;
    QMap<QString, QString> before, after;
    QVERIFY(home.isValid() && outside.isValid());
    QCOMPARE(runStep(home.path(), 1), kStores);
    // Every store file becomes a link to a file of its own outside the home.
    const QStringList storeFiles = {
        documentsOf(home.path()) + QStringLiteral("/offline_route_fav_list"),
        documentsOf(home.path()) + QStringLiteral("/searchHistory"),
        home.path() + QStringLiteral("/Library/Preferences/defaults.ini"),
        home.path() + QStringLiteral("/Library/Caches/routeDetailCache/42"),
        documentsOf(home.path()) + QStringLiteral("/userInfo"),
        documentsOf(home.path()) + QStringLiteral("/adInfo"),
        documentsOf(home.path()) + QStringLiteral("/themeTripCategory"),
        documentsOf(home.path()) + QStringLiteral("/config_share"),
    };
    // Each file's content is copied to outside/0 to outside/7, and its place in the home becomes a
    // link to that copy. The copies hold valid store data, so a save that followed a link would
    // show up there as a change.
    for (qsizetype i = 0; i < storeFiles.size(); ++i) {
        QVERIFY2(QFile::exists(storeFiles.at(i)), qPrintable(storeFiles.at(i)));
        const QString target = outside.filePath(QString::number(i));
        QVERIFY(QFile::copy(storeFiles.at(i), target));
        QVERIFY(QFile::remove(storeFiles.at(i)));
        QVERIFY(QFile::link(target, storeFiles.at(i)));
    }
    // A link to a device: reading it would never end, replacing it would replace the device.
    // The device is a node of its own (zero's numbers, or a pipe without root), never /dev/zero.
    const QString device = outside.filePath(QStringLiteral("zero"));
    const QByteArray deviceName = QFile::encodeName(device);
    // Making a device node needs root; a pipe serves otherwise, and it too would block a reader
    // that opened it.
    const bool node = ::mknod(deviceName.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    QVERIFY(node || ::mkfifo(deviceName.constData(), 0666) == 0);
    const QString deviceLink = documentsOf(home.path()) + QStringLiteral("/offline_route_fav_list");
    QVERIFY(QFile::remove(deviceLink));
    QVERIFY(QFile::link(device, deviceLink));
    // Taken before the run on the copy as well: cp keeps the absolute link targets, so both runs
    // meet the same outside files and the comparison below covers them both.
    const QMap<QString, QByteArray> outsideBefore = treeContent(outside.path());
    before = storeSnapshot(home.path());
    QTemporaryDir copy;
    QVERIFY(copyTree(home.path(), copy.path()));
    QCOMPARE(runStep(copy.path(), 2), kStores);
    after = storeSnapshot(copy.path());

    const QStringList saved = runStep(home.path(), 2);
    QCOMPARE(saved, kStores);
    QCOMPARE(treeContent(outside.path()), outsideBefore);
    struct stat st {};
    // treeContent() leaves out devices and pipes, so the node needs its own check that its type is
    // unchanged.
    QVERIFY(::lstat(deviceName.constData(), &st) == 0 && (node ? S_ISCHR(st.st_mode) : S_ISFIFO(st.st_mode)));
    for (const QString &file : storeFiles)
        QVERIFY2(StoreFile::kindOf(file) == StoreFile::Kind::File, qPrintable(file));
    checkOldOrNew(before, after, storeSnapshot(home.path()), saved);
}

void TstStoreFaults::linkedFolderIsRefused()
{
    QTemporaryDir home;
    QTemporaryDir outside;
    QMap<QString, QString> before, after;
    prepare(home, &before, &after);
    if (QTest::currentTestFailed())
        return;
    // Documents moves outside the home and a link takes its place.
    QVERIFY(QDir().rename(documentsOf(home.path()), outside.filePath(QStringLiteral("Documents"))));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("Documents")), documentsOf(home.path())));
    const QMap<QString, QByteArray> outsideBefore = treeContent(outside.path());
    const QStringList saved = runStep(home.path(), 2);
    QCOMPARE(treeContent(outside.path()), outsideBefore);
    // These six keep their files in Documents. Settings and detail live under Library, so their
    // saves must still succeed with Documents refused.
    for (const char *store : {"favourites", "history", "profile", "banners", "themes", "share"})
        QVERIFY2(!saved.contains(QLatin1String(store)), store);
    QVERIFY(saved.contains(QStringLiteral("settings")) && saved.contains(QStringLiteral("detail")));
}

void TstStoreFaults::damagedStoresAreKeptAside()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QCOMPARE(runStep(home.path(), 1), kStores);
    const QString favourites = documentsOf(home.path()) + QStringLiteral("/offline_route_fav_list");
    const QString history = documentsOf(home.path()) + QStringLiteral("/searchHistory");
    // The second round finds a ".damaged" file already there, which the newer damaged copy must
    // replace.
    for (int round = 2; round <= 3; ++round) {
        // Random bytes in one, a cut-off archive in the other.
        QByteArray noise;
        // The round shifts each byte, so the two damaged copies differ: round 2 starts with 2, 140
        // and round 3 with 3, 141.
        for (int i = 0; i < 300; ++i)
            noise.append(char((i * 7919 + round) % 251));
        QFile cut(history);
        QVERIFY(cut.open(QIODevice::ReadOnly));
        const QByteArray cutHistory = cut.readAll().left(20);
        cut.close();
        QFile f(favourites);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(noise) == noise.size());
        f.close();
        QFile h(history);
        QVERIFY(h.open(QIODevice::WriteOnly | QIODevice::Truncate) && h.write(cutHistory) == cutHistory.size());
        h.close();

        QCOMPARE(runStep(home.path(), round), kStores);
        for (const auto &[path, bytes] : {std::pair{favourites, noise}, std::pair{history, cutHistory}}) {
            QFile aside(path + QStringLiteral(".damaged"));
            QVERIFY2(aside.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(aside.readAll(), bytes);  // the latest damaged copy, one only
        }
        const QMap<QString, QString> shot = storeSnapshot(home.path());
        // An exact match: the store starts again from this round's content, with nothing from the
        // damaged file mixed in.
        QCOMPARE(shot.value(QStringLiteral("favourites")),
                 QStringLiteral("%1:%2:1").arg(StoreGeneration::favouriteRouteId(round, 0)).arg(StoreGeneration::mark(round)));
        QCOMPARE(shot.value(QStringLiteral("history")), StoreGeneration::keywords(round).first());
        QCOMPARE(QDir(documentsOf(home.path())).entryList({QStringLiteral("*.damaged")}).size(), 2);
    }
}

void TstStoreFaults::firstStartProtectsFiles()
{
    QTemporaryDir parent;
    // The folder does not exist yet, so the writer's own code creates it and its modes are the
    // ones checked.
    const QString home = parent.filePath(QStringLiteral("home"));
    QCOMPARE(runStep(home, 1), kStores);
    int folders = 0;
    int files = 0;
    const QStringList wrong = notPrivate(home, &files, &folders);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The counts keep an empty walk from passing. Eight files are one for each store, so no
    // temporary file may be left over.
    QVERIFY(folders >= 5);
    QCOMPARE(files, 8);
}

QTEST_GUILESS_MAIN(TstStoreFaults)
#include "tst_store_faults.moc"
