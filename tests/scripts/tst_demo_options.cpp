// The addresses the demo hands the application: one for every address option the application
// lists in its --help, each below the one stand-in service, and each answered there as the
// application would use it.
#include "StandInService.h"
#include "StandInWeibo.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Returns the program's standard output, or an empty string if it does not start, takes longer
// than 30 seconds or exits with a code other than 0. The callers notice the empty string through
// their own checks on what they parse from it.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// What the test needs of a reply. The status stays 0 if no HTTP answer came, so a refused
// connection fails the comparisons with 200 and 302.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray location;
};

// Turns the asynchronous request into a plain call by running a local event loop until the reply
// has finished.
Answer fetch(const QString &address)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(address)};
    // Redirects are left unfollowed so that the authorize step can be checked by its own 302 and
    // Location header.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A stalled transfer is aborted after 10 seconds. That also emits finished, so the loop below
    // ends.
    request.setTransferTimeout(10000);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeader("Location")};
    reply->deleteLater();
    return a;
}

// A body that is not a JSON object gives an empty object, whose missing fields read as 0. An
// expected error number can therefore not come from an unreadable reply.
QJsonObject json(const Answer &a) { return QJsonDocument::fromJson(a.body).object(); }

}

class TestDemoOptions final : public QObject {
    Q_OBJECT
private slots:
    void everyAddressOptionPointsAtTheStandIn();
};

// Compares two lists: the address options that the application prints in its help, and the pairs
// that the demo script prints for this service. The help decides what is checked, so an option the
// script leaves out is found.
void TestDemoOptions::everyAddressOptionPointsAtTheStandIn()
{
    StandInService service(StandInService::defaultDataDir());
    QVERIFY(service.listen());
    const QString base = service.baseUrl();

    const QString help = run(QStringLiteral(WANDELO_EXECUTABLE), {QStringLiteral("--help")});
    QStringList urlOptions;
    // Captures the name between the dashes and the value placeholder: "--site-url <url>" gives
    // "site-url". An option with another placeholder is not collected.
    const QRegularExpression urlOption(QStringLiteral("--([a-z-]+) <url>"));
    for (auto it = urlOption.globalMatch(help); it.hasNext();)
        urlOptions << it.next().captured(1);
    // Keeps the loop below from passing with nothing to check when the help is empty or its format
    // has changed. The branches there handle nine options by name.
    QVERIFY2(urlOptions.size() >= 9, qPrintable(help));

    // The script prints an option and its value on alternate lines. Empty lines are dropped, so an
    // option with an empty value would upset the pairing, which the even count guards against.
    const QStringList lines = run(QStringLiteral("bash"), {QStringLiteral(WANDELO_SOURCE_DIR "/scripts/demo-options.sh"), base})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size() % 2, 0);
    QMap<QString, QString> given;
    // Steps over the pairs and cuts the two leading dashes, so the keys match the names captured
    // from the help.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        given.insert(lines[i].mid(2), lines[i + 1]);
    QVERIFY(QFileInfo(given.value(QStringLiteral("location-nmea"))).isFile());

    const StandInWeibo &weibo = service.state<StandInWeibo>();
    for (const QString &option : urlOptions) {
        // An option that the script does not give yields an empty address, which fails the prefix
        // test with the option's name in the message.
        const QString address = given.value(option);
        QVERIFY2(address.startsWith(base), qPrintable(QStringLiteral("--%1 %2").arg(option, address)));
        if (option == QLatin1String("service-url")) {
            // Appending the path directly also shows that the address ends in a slash, as the
            // application's requests need.
            QCOMPARE(json(fetch(address + QStringLiteral("app.php?c=ios_config&m=get_config"))).value(QLatin1String("error")).toInt(), 902);
        } else if (option == QLatin1String("version-file-url") || option == QLatin1String("share-config-url")) {
            const Answer a = fetch(address);
            QCOMPARE(a.status, 200);
            QVERIFY(!json(a).isEmpty());
        } else if (option == QLatin1String("site-url")) {
            QCOMPARE(fetch(address + QStringLiteral("mobile/")).status, 200);
        } else if (option == QLatin1String("map-service-url")) {
            QVERIFY(json(fetch(address + QStringLiteral("geocoder"))).contains(QLatin1String("status")));
        } else if (option == QLatin1String("weibo-api-url")) {
            QCOMPARE(json(fetch(address + QStringLiteral("users/show.json"))).value(QLatin1String("error_code")).toInt(), 21332);
        } else if (option == QLatin1String("weibo-oauth-url")) {
            // The redirect address is itself a URL, so it is percent-encoded before it goes into
            // the query. The answer must lead back to exactly that address, followed by "?code=".
            const QString redirect = given.value(QStringLiteral("weibo-redirect-url"));
            const Answer a = fetch(address + QStringLiteral("authorize?response_type=code&client_id=") + weibo.appKey
                                   + QStringLiteral("&redirect_uri=") + QString::fromLatin1(QUrl::toPercentEncoding(redirect)));
            QCOMPARE(a.status, 302);
            QVERIFY2(a.location.startsWith(redirect.toUtf8() + "?code="), a.location.constData());
        } else if (option == QLatin1String("weibo-redirect-url") || option == QLatin1String("microblog-url")) {
            QCOMPARE(fetch(address).status, 200);
        } else {
            // A new address option in the help ends up here and fails the test until a branch says
            // how to check it.
            QFAIL(qPrintable(QStringLiteral("the demo's address for --%1 is not checked here").arg(option)));
        }
    }
}

// Runs on a core application without a GUI, which is enough for the processes and network requests
// used here and needs no display.
QTEST_GUILESS_MAIN(TestDemoOptions)
#include "tst_demo_options.moc"
