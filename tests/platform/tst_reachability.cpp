// Reachability from the kernel's route tables: which tables count as a way to the internet, an
// answer that follows the tables, the backend where there are no tables, and the same answer as
// the system's network monitor, here and in a network namespace without routes.
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInformation>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

const QByteArray kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const QByteArray kIpv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const QByteArray kIpv4Link = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const QByteArray kIpv6Link =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";
const QByteArray kIpv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n";
// The kernel's own "unreachable" default on lo, listed where there is no IPv6 way out.
const QByteArray kIpv6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

QByteArray withFlags(QByteArray line, const QByteArray &flags) { return line.replace("\t0003\t", "\t" + flags + "\t"); }

// What the system's network monitor (Qt's backend) says: nullopt where none loads.
std::optional<bool> monitorSays()
{
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// "ours monitor" of a probe run, each 0, 1 or - (no monitor).
QString probeLine()
{
    const std::optional<bool> monitor = monitorSays();
    return QStringLiteral("%1 %2").arg(Reachability().isReachable() ? 1 : 0).arg(monitor ? QString::number(*monitor) : QStringLiteral("-"));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}

class TestReachability final : public QObject {
    Q_OBJECT

private slots:
    void tables_data()
    {
        QTest::addColumn<QByteArray>("ipv4");
        QTest::addColumn<QByteArray>("ipv6");
        QTest::addColumn<int>("expected");  // 1 reachable, 0 not, -1 no table read
        QTest::newRow("IPv4 default through a gateway") << kIpv4Header + kIpv4Link + kIpv4Default << kIpv6Link + kIpv6Unreachable << 1;
        QTest::newRow("IPv4 default on a link, up") << kIpv4Header + withFlags(kIpv4Default, "0001") << QByteArray() << 1;
        QTest::newRow("IPv4 default not up") << kIpv4Header + withFlags(kIpv4Default, "0002") << QByteArray() << 0;
        QTest::newRow("IPv4 default a reject route") << kIpv4Header + withFlags(kIpv4Default, "0201") << QByteArray() << 0;
        QTest::newRow("local routes only") << kIpv4Header + kIpv4Link << kIpv6Link + kIpv6Unreachable << 0;
        QTest::newRow("IPv6 default only") << kIpv4Header + kIpv4Link << kIpv6Link + kIpv6Default << 1;
        QTest::newRow("no ipv6 table") << kIpv4Header + kIpv4Default << QByteArray() << 1;
        QTest::newRow("headers only") << kIpv4Header << QByteArray() << 0;
        QTest::newRow("a cut line is no route") << kIpv4Header + kIpv4Default.left(20) + "\n" << QByteArray() << 0;
        QTest::newRow("no tables") << QByteArray() << QByteArray() << -1;
        QTest::newRow("not route tables") << QByteArray("<html>\n") << QByteArray("x y z\n") << -1;
        QTest::newRow("no newline at the end") << kIpv4Header + kIpv4Default.chopped(1) << QByteArray() << 1;
    }
    void tables()
    {
        QFETCH(QByteArray, ipv4);
        QFETCH(QByteArray, ipv6);
        QFETCH(int, expected);
        const std::optional<bool> found = Reachability::defaultRouteIn(ipv4, ipv6);
        QCOMPARE(found ? int(*found) : -1, expected);

        // The same tables read from a folder.
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("route")), ipv4);
        if (!ipv6.isEmpty())
            writeFile(folder.filePath(QStringLiteral("ipv6_route")), ipv6);
        if (expected >= 0)
            QCOMPARE(Reachability(folder.path()).isReachable(), expected == 1);
    }

    // Each question reads the tables again: a route that comes or goes is seen at once.
    void followsTheTables()
    {
        QTemporaryDir folder;
        const QString route = folder.filePath(QStringLiteral("route"));
        writeFile(route, kIpv4Header + kIpv4Link);
        Reachability reachability(folder.path());
        QVERIFY(!reachability.isReachable());
        writeFile(route, kIpv4Header + kIpv4Link + kIpv4Default);
        QVERIFY(reachability.isReachable());
        reachability.setForced(false);
        QVERIFY(!reachability.isReachable());
        reachability.setForced(std::nullopt);
        QVERIFY(reachability.isReachable());
        writeFile(route, kIpv4Header);
        QVERIFY(!reachability.isReachable());
    }

    // Without readable tables the system's monitor answers (and "reachable" without one).
    void withoutTablesTheMonitorAnswers()
    {
        QTemporaryDir folder;
        const std::optional<bool> monitor = monitorSays();
        QCOMPARE(Reachability(folder.filePath(QStringLiteral("none"))).isReachable(), monitor.value_or(true));
        writeFile(folder.filePath(QStringLiteral("route")), "garbage\n");
        QCOMPARE(Reachability(folder.path()).isReachable(), monitor.value_or(true));
    }

    // The kernel's tables give the monitor's answer, in this process's network and in a new
    // network namespace that has no routes (where the machine lets a user make one).
    void agreesWithTheSystemMonitor()
    {
        const QString here = probeLine();
        if (here.endsWith(QLatin1Char('-')))
            QSKIP("no network monitor backend on this machine");
        QCOMPARE(here.left(1), here.right(1));

        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            QSKIP("no unshare to make a network namespace");
        QProcess probe;
        probe.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
                              QCoreApplication::applicationFilePath(), QStringLiteral("--probe")});
        QVERIFY(probe.waitForFinished(30000));
        if (probe.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("no network namespace here: ") + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed()));
        QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), QStringLiteral("0 0"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--probe") == 0) {
        QCoreApplication app(argc, argv);
        std::printf("%s\n", qPrintable(probeLine()));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestReachability test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reachability.moc"
