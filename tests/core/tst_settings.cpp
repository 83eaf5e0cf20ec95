// Settings, login values, the logged-in user and keyed archives across rebuilt contexts.
#include "core/BuildConfig.h"
#include "core/Config.h"
#include "core/UserInfo.h"
#include "core/RegularUtils.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"
#include "support/FileSizeLimit.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QtTest>

// Each test builds its own TestContext, and ctx.rebuild() stands for closing and starting the
// program: what was only in memory is gone, what was written to disk is read again. References
// from Instance() are asked for anew after a rebuild and not carried across it.
class TstSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultsAtCreation();
    void autoLoginSwitchPersists();
    void tokenRecordRoundTrip_data();
    void tokenRecordRoundTrip();
    void loginStateLapses();
    void departingCity_data();
    void departingCity();
    void autoLoginCodeStoreRule_data();
    void autoLoginCodeStoreRule();
    void loginReplyKeepsCode();
    void profileArchive();
    void profileLoadKeepsLogin();
    void logoutClearsEverything();
    void archiveBadFiles_data();
    void archiveBadFiles();
    void corruptSettingsFile();
    void settingsOfEveryKindAreSaved();
    void settingsThatCannotBeSaved_data();
    void settingsThatCannotBeSaved();
    void archiveKeepsEmptyTexts();
    void filesBelowTheServiceAddress();
    void patterns_data();
    void patterns();
};

void TstSettings::defaultsAtCreation()
{
    TestContext ctx;
    Config &c = Config::Instance();
    QCOMPARE(c.routeCountPerPage(), 10);
    QCOMPARE(c.savingNetworkTraficMode(), false);
    QCOMPARE(c.enableAutoLogin(), true);
    QCOMPARE(c.logined(), false);
    QVERIFY(c.needShowFavoriteIntro());
    // With no zone id stored there is no departing city, and callers get a null pointer they have
    // to check.
    QVERIFY(!c.curDepartingCity());
    QCOMPARE(AppContext::instance().network().defaultTimeOutSeconds(), 24.0);
}

void TstSettings::filesBelowTheServiceAddress()
{
    TestContext ctx;
    // The address is given without a closing slash. serviceUrl() adds it, and the two file
    // addresses are formed by appending to that result, so without the slash "api" and
    // "ios_update" would run together.
    ctx.setSetting(QStringLiteral("service-url"), QStringLiteral("http://127.0.0.1:9/api"));
    QCOMPARE(BuildConfig::serviceUrl(), QStringLiteral("http://127.0.0.1:9/api/"));
    QCOMPARE(BuildConfig::versionFileUrl(), QStringLiteral("http://127.0.0.1:9/api/ios_update/wandelo/version"));
    QCOMPARE(BuildConfig::shareConfigUrl(), QStringLiteral("http://127.0.0.1:9/api/app_config/wandelo/config_share"));
    // A setting of its own wins.
    ctx.setSetting(QStringLiteral("version-file-url"), QStringLiteral("http://127.0.0.1:9/v.json"));
    QCOMPARE(BuildConfig::versionFileUrl(), QStringLiteral("http://127.0.0.1:9/v.json"));
}

void TstSettings::autoLoginSwitchPersists()
{
    TestContext ctx;
    Config::Instance().setEnableAutoLogin(false);
    Config::Instance().setRouteCountPerPage(20);
    ctx.rebuild();
    QCOMPARE(Config::Instance().enableAutoLogin(), false);
    QCOMPARE(Config::Instance().routeCountPerPage(), 10);  // memory only
    // Turning the switch on again has to undo the stored false; if only the off state were
    // written, the next run would still read it.
    Config::Instance().setEnableAutoLogin(true);
    ctx.rebuild();
    QCOMPARE(Config::Instance().enableAutoLogin(), true);
}

void TstSettings::tokenRecordRoundTrip_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("withExpiry");
    QTest::newRow("full") << "abc" << true;
    QTest::newRow("no expiry") << "abc" << false;
    QTest::newRow("no token") << QString() << true;
}

// Stores a token record, starts a new run and reads it back. Each part may be missing without
// harming the others: a record without an expiry still returns its token and code, and one without
// a token its expiry and code.
void TstSettings::tokenRecordRoundTrip()
{
    QFETCH(QString, token);
    QFETCH(bool, withExpiry);
    TestContext ctx;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    tagAPIToken record{token, withExpiry ? expiry : QDateTime(), 7};
    Config::storePelmAccessToken(&record);
    ctx.rebuild();
    // Filled with other values beforehand, so that reading has to overwrite them. In the row
    // without a token, "left" would remain if an empty token were skipped.
    tagAPIToken back{QStringLiteral("left"), QDateTime(), 0};
    Config::pelmAccessToken(&back);
    QCOMPARE(back.apiToken, token);
    QCOMPARE(back.expireTime.isValid(), withExpiry);
    if (withExpiry)
        QCOMPARE(back.expireTime, expiry);
    QCOMPARE(back.errorCode, 7);
}

void TstSettings::loginStateLapses()
{
    TestContext ctx;
    Clock &clock = AppContext::instance().clock();
    // The clock is fixed before the login, since the login period is measured on it; real time
    // passing during the test then cannot move the limit.
    clock.setFixed(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    Config &c = Config::Instance();
    c.setLogined(true);
    // The limit is 72000 seconds, which is 20 hours, and it is inclusive: at 72000 the login
    // holds, at 72001 it has lapsed.
    clock.advance(72000);
    QVERIFY(c.logined());  // exactly at the limit: still logged in
    clock.advance(1);
    QVERIFY(!c.logined());
    c.setLogined(true);  // a new login starts a new period
    clock.advance(71999);
    QVERIFY(c.logined());
    // The rebuild comes at 71999 seconds of the second period, while the login still holds.
    ctx.rebuild();
    QVERIFY(!Config::Instance().logined());  // never persisted
}

// A rank of -1 marks the rows where no city is expected; it is not a rank from the table.
// Otherwise 1 is a city and 0 a province, and a province is returned only where no city fits, as
// for 440000.
void TstSettings::departingCity_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rank");
    QTest::newRow("city") << 440100 << "广州" << 1;
    QTest::newRow("province and city share the name; the city wins") << 110100 << "北京" << 1;
    QTest::newRow("province row only") << 440000 << "广东" << 0;
    QTest::newRow("unknown") << 999999 << QString() << -1;
    QTest::newRow("zero") << 0 << QString() << -1;
}

void TstSettings::departingCity()
{
    QFETCH(int, stored);
    QFETCH(QString, name);
    QFETCH(int, rank);
    TestContext ctx;
    // The id is written straight into the store and the context rebuilt, so the city is found the
    // way it is at program start, by looking the stored id up in the table.
    AppContext::instance().defaults().setValue(QStringLiteral("keyDefaultDepartingCityZoneId"), stored);
    ctx.rebuild();
    const CityInfoPtr city = Config::Instance().curDepartingCity();
    if (rank < 0) {
        QVERIFY(!city);
        return;
    }
    QVERIFY(city);
    QCOMPARE(city->cityName, name);
    QCOMPARE(city->rank, rank);
    // Saving writes the zone id back; no city writes 0.
    Config::Instance().setCurDepartingCity(nullptr);
    Config::Instance().saveCurDepartingCityToLocal();
    // A stored 0 is the "zero" row above, so a cleared choice reads back as no city in the next
    // run.
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyDefaultDepartingCityZoneId")).toInt(), 0);
}

void TstSettings::autoLoginCodeStoreRule_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("stored");  // after a rebuild; null: none
    QTest::newRow("on stores") << true << "c1" << "c2" << "c2";
    QTest::newRow("off removes") << false << "c1" << "c2" << QString();
    QTest::newRow("same code, switch turned off") << false << "c1" << "c1" << QString();
}

void TstSettings::autoLoginCodeStoreRule()
{
    QFETCH(bool, enabled);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, stored);
    TestContext ctx;
    // The switch is on by default, so this first code does reach the store. The rows with the
    // switch off therefore check that an existing entry is removed, not merely that a new one is
    // not written.
    UserInfo::Instance().setAutoLoginAuth(first);
    Config::Instance().setEnableAutoLogin(enabled);
    // The store follows the switch at the moment a code is set. In the last row the code is the
    // same as before, and the stored copy must still go: setting an unchanged code may not return
    // early.
    UserInfo::Instance().setAutoLoginAuth(second);
    QCOMPARE(UserInfo::Instance().autoLoginAuth(), second);  // memory keeps it either way
    ctx.rebuild();
    QCOMPARE(Config::autoLoginAuthCode(), stored);
    QCOMPARE(UserInfo::Instance().autoLoginAuth(), stored);
}

// The user id is accepted as text or as a number. A later reply without a code, or with an empty
// one, keeps the code already held, so a login reply can replace it but not erase it.
void TstSettings::loginReplyKeepsCode()
{
    TestContext ctx;
    UserInfo &u = UserInfo::Instance();
    u.updateWithLoginRspDict(QJsonObject{{"uid", "15"}, {"contact_name", "张三"}, {"uch_auth", "code1"}});
    QCOMPARE(u.uid, 15);
    QCOMPARE(u.contactName, QStringLiteral("张三"));
    QCOMPARE(u.autoLoginAuth(), QStringLiteral("code1"));
    u.updateWithLoginRspDict(QJsonObject{{"uid", 15}});
    QCOMPARE(u.autoLoginAuth(), QStringLiteral("code1"));
    u.updateWithLoginRspDict(QJsonObject{{"uid", 15}, {"uch_auth", ""}});
    QCOMPARE(u.autoLoginAuth(), QStringLiteral("code1"));
}

void TstSettings::profileArchive()
{
    TestContext ctx;
    UserInfo &u = UserInfo::Instance();
    // The id has to be set before the profile arrives, because the archive is bound to the user it
    // was saved for. Loading below gives nothing for id 0 or 8 and the profile only for id 7.
    u.uid = 7;
    u.updateWithUserInfoRspDict(QVariantMap{{"username", "lisi"}, {"mobiletel", "13800138000"}, {"contact_name", "李四"},
                                            {"user_email", "li@example.com"}, {"sex", "2"}, {"zone_id", 440100}});
    ctx.rebuild();
    UserInfo &v = UserInfo::Instance();
    QVERIFY(v.userName.isNull());  // loaded only when asked
    v.loadFromeLocal();
    QVERIFY(v.userName.isNull());  // nobody logged in: nobody's profile
    v.uid = 8;
    v.loadFromeLocal();
    QVERIFY(v.userName.isNull());  // another user's profile
    v.uid = 7;
    v.loadFromeLocal();
    QCOMPARE(v.userName, QStringLiteral("lisi"));
    QCOMPARE(v.mobile, QStringLiteral("13800138000"));
    QCOMPARE(v.contactName, QStringLiteral("李四"));
    // The reply gave sex as the text "2"; it is held as a number.
    QCOMPARE(v.sex, 2);
    QCOMPARE(v.zoneID, 440100);
    v.email = QStringLiteral("new@example.com");
    v.saveUserInfo();
    ctx.rebuild();
    UserInfo::Instance().uid = 7;
    UserInfo::Instance().loadFromeLocal();
    QCOMPARE(UserInfo::Instance().email, QStringLiteral("new@example.com"));
    // A profile without sex or zone gives 0.
    UserInfo::Instance().updateUserInfoWith(QVariantMap{{"username", "x"}});
    // The profile loaded above had 2 and 440100 here. A new profile replaces these values instead
    // of being merged, so a missing key sets them to 0.
    QCOMPARE(UserInfo::Instance().sex, 0);
    QCOMPARE(UserInfo::Instance().zoneID, 0);
}

// The profile map holds neither an id nor a login code, and unlike sex and zone these two are not
// reset: they belong to the login, not to the profile.
void TstSettings::profileLoadKeepsLogin()
{
    TestContext ctx;
    UserInfo &u = UserInfo::Instance();
    u.updateWithLoginRspDict(QJsonObject{{"uid", 9}, {"uch_auth", "code9"}});
    u.updateUserInfoWith(QVariantMap{{"username", "x"}});
    QCOMPARE(u.uid, 9);
    QCOMPARE(u.autoLoginAuth(), QStringLiteral("code9"));
}

void TstSettings::logoutClearsEverything()
{
    TestContext ctx;
    UserInfo &u = UserInfo::Instance();
    u.updateWithLoginRspDict(QJsonObject{{"uid", 9}, {"uch_auth", "code9"}});
    // The profile is saved to its archive at this point, so the check after logging out has a file
    // that must be gone.
    u.updateWithUserInfoRspDict(QVariantMap{{"username", "x"}});
    u.logOutUserInfo();
    QCOMPARE(u.uid, 0);
    QVERIFY(u.autoLoginAuth().isEmpty());
    QVERIFY(!QFile::exists(UserInfo::archivePath()));
    // A new run shows that the code was removed from the store too, and not just from memory.
    ctx.rebuild();
    QVERIFY(UserInfo::Instance().autoLoginAuth().isEmpty());
    UserInfo::Instance().loadFromeLocal();
    QVERIFY(UserInfo::Instance().userName.isNull());
}

void TstSettings::archiveBadFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // The length is passed because the second byte is zero, where a plain C string would end.
    QTest::newRow("garbage") << QByteArray("\xff\x00garbage", 9);
    QTest::newRow("truncated") << QByteArray("\xa1\x6cuserInfoData\xa2\x68username", 24);
    QTest::newRow("array root") << QByteArray("\x81\x01", 2);
    QTest::newRow("other root key") << QByteArray("\xa1\x61x\x01", 4);
    QTest::newRow("trailing bytes") << QByteArray("\xa1\x6cuserInfoData\xa0\xff\xff", 16);
}

void TstSettings::archiveBadFiles()
{
    QFETCH(QByteArray, content);
    TestContext ctx;
    QFile f(UserInfo::archivePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // An unreadable archive, or one under another root key, gives no value at all instead of an
    // empty one, so a caller can tell it from a record that was saved empty.
    QVERIFY(!KeyedArchive::read(UserInfo::archivePath(), QStringLiteral("userInfoData")).has_value());
    UserInfo::Instance().userName = QStringLiteral("kept");
    UserInfo::Instance().loadFromeLocal();
    QCOMPARE(UserInfo::Instance().userName, QStringLiteral("kept"));
}

void TstSettings::corruptSettingsFile()
{
    TestContext ctx;
    // The opposite of the default is stored first. The true after the rebuild then comes from the
    // default and not from a value that was still read out of the damaged file.
    Config::Instance().setEnableAutoLogin(false);
    QFile f(AppContext::instance().paths().preferencesFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\x00\x01[[[garbage\n=\n", 15);
    f.close();
    ctx.rebuild();
    QCOMPARE(Config::Instance().enableAutoLogin(), true);  // unreadable store: defaults
    tagAPIToken t;
    Config::pelmAccessToken(&t);
    QVERIFY(t.apiToken.isEmpty());
}

// Each write is read back before it replaces the file: no kind of value may read back as a
// different one and so fail every save.
void TstSettings::settingsOfEveryKindAreSaved()
{
    TestContext ctx;
    UserDefaults &defaults = AppContext::instance().defaults();
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    // Chosen to strain a text file format: separators and quotes, line breaks, a text in the form
    // QSettings uses for encoded values, a time with milliseconds, a list of one entry that could
    // come back as a plain text, and empty or null values that could be dropped.
    const QList<std::pair<QString, QVariant>> values = {
        {"text", QStringLiteral("北京, 上海; =x")},
        {"at", QStringLiteral("@Variant(x)")},
        {"lines", QStringLiteral("a\nb\t\"c\"")},
        {"empty", QString(QLatin1String(""))},
        {"int", 310000},
        {"truth", false},
        {"seconds", 1700000000.25},
        {"map", QVariantMap{{"apiToken", "t"}, {"expireTime", when}, {"errorCode", 0}}},
        {"when", when},
        {"list", QVariantList{1, "two", 3.5}},
        {"one", QVariantList{"only"}},
        {"none", QVariantList{}},
        {"null", QJsonValue(QJsonValue::Null).toVariant()},
    };
    // setValue() reports whether the file was saved, so a kind of value that does not read back
    // the same fails here, with its key in the message.
    for (const auto &[key, value] : values)
        QVERIFY2(defaults.setValue(key, value), qPrintable(key));
    QVERIFY(!TestContext::logLines().join(QLatin1Char('\n')).contains(QStringLiteral("settings not saved")));
    ctx.rebuild();
    UserDefaults &back = AppContext::instance().defaults();
    QCOMPARE(back.value("text").toString(), QStringLiteral("北京, 上海; =x"));
    QCOMPARE(back.value("at").toString(), QStringLiteral("@Variant(x)"));
    QCOMPARE(back.value("lines").toString(), QStringLiteral("a\nb\t\"c\""));
    QVERIFY(back.contains("empty"));
    QCOMPARE(back.value("int").toInt(), 310000);
    QCOMPARE(back.value("truth").toBool(), false);
    QCOMPARE(back.value("seconds").toDouble(), 1700000000.25);
    QCOMPARE(back.value("map").toMap().value("expireTime").toDateTime(), when);
    QCOMPARE(back.value("when").toDateTime(), when);
    QCOMPARE(back.value("list").toList().size(), 3);
    QCOMPARE(back.value("one").toList().value(0).toString(), QStringLiteral("only"));
    QVERIFY(back.contains("none") && back.contains("null"));
    // The rewritten file holds the same again.
    QVERIFY(back.setValue("int", 310001));
    // This save started from values that had been read from disk, so it also shows that they can
    // be written a second time after loading.
    QVERIFY(!TestContext::logLines().join(QLatin1Char('\n')).contains(QStringLiteral("settings not saved")));
}

void TstSettings::settingsThatCannotBeSaved_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("full disk") << true;
    QTest::newRow("a folder in the file's place") << false;
}

// The old file stays, the program goes on with what it holds, and one line says so.
void TstSettings::settingsThatCannotBeSaved()
{
    QFETCH(bool, fullDisk);
    TestContext ctx;
    // Puts a good file on disk first; it is what the last checks must find again after the failed
    // saves.
    Config::storeUserName(QStringLiteral("before"));
    const QString file = AppContext::instance().paths().preferencesFile();
    // A folder under the file's name makes each save fail whatever the free space. The real file
    // is moved aside and put back before the rebuild, since the next run has to read it.
    if (!fullDisk) {
        QVERIFY(QFile::rename(file, file + QStringLiteral(".kept")));
        QVERIFY(QDir().mkdir(file));
    }
    TestContext::clearLog();
    {
        // Optional so that the limit applies in the full disk row alone, and in a block so that it
        // is lifted before the files are touched again.
        std::optional<FileSizeLimit> full;
        if (fullDisk)
            full.emplace(0);
        QVERIFY(!AppContext::instance().defaults().setValue(QStringLiteral("username"), QStringLiteral("during")));
        Config::Instance().setEnableAutoLogin(false);
    }
    QCOMPARE(Config::storedUserName(), QStringLiteral("during"));
    QCOMPARE(Config::Instance().enableAutoLogin(), false);
    // Two saves failed above, the user name and the switch, yet the message appears once: a
    // lasting fault does not fill the log.
    QCOMPARE(TestContext::logLines().filter(QStringLiteral("settings not saved")).size(), 1);
    if (!fullDisk) {
        QVERIFY(QDir().rmdir(file));
        QVERIFY(QFile::rename(file + QStringLiteral(".kept"), file));
    }
    ctx.rebuild();
    QCOMPARE(Config::storedUserName(), QStringLiteral("before"));
    // The false was held in memory only, so the next run is back at the default.
    QCOMPARE(Config::Instance().enableAutoLogin(), true);
}

void TstSettings::archiveKeepsEmptyTexts()
{
    TestContext ctx;
    const QString path = AppContext::instance().paths().documents() + QStringLiteral("/sample");
    const QVariantMap in{{"empty", QString(QLatin1String(""))}, {"text", "北京"}, {"n", 3},
                         {"list", QVariantList{QString(QLatin1String("")), "a"}}};
    QVERIFY(KeyedArchive::write(path, QStringLiteral("root"), in));
    const auto out = KeyedArchive::read(path, QStringLiteral("root"));
    QVERIFY(out.has_value());
    const QVariantMap m = out->toMap();
    QVERIFY(m.contains(QStringLiteral("empty")));
    // A missing key would also give an empty text, but a null one. Checking for null is what
    // separates a text stored as empty from one that was never stored, and the same holds for
    // entries inside a list.
    QVERIFY(!m.value(QStringLiteral("empty")).toString().isNull());
    QVERIFY(!m.contains(QStringLiteral("absent")));
    QCOMPARE(m.value(QStringLiteral("text")).toString(), QStringLiteral("北京"));
    QCOMPARE(m.value(QStringLiteral("n")).toInt(), 3);
    QVERIFY(!m.value(QStringLiteral("list")).toList().first().toString().isNull());
}

// The newline rows matter because "$" in a regular expression also matches just before a final
// line break; the patterns have to cover the whole text. "0123" is a number string since only its
// characters count, not its value. The last part of a mail address is refused with one letter and
// with seven.
void TstSettings::patterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("email");
    QTest::newRow("digits") << "0123" << true << false;
    QTest::newRow("digits newline") << "0123\n" << false << false;
    QTest::newRow("letters") << "12a" << false << false;
    QTest::newRow("space") << " 12" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("mail") << "a.b+c@my-host.com" << false << true;
    QTest::newRow("mail newline") << "a@b.com\n" << false << false;
    QTest::newRow("tld 1") << "a@b.c" << false << false;
    QTest::newRow("tld 7") << "a@b.abcdefg" << false << false;
    QTest::newRow("no dot") << "a@bcom" << false << false;
}

// Both patterns are tried on each text, so a row also shows that a number is not taken for a mail
// address or the other way round.
void TstSettings::patterns()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, email);
    QCOMPARE(RegularUtils::isNumberString(text), number);
    QCOMPARE(RegularUtils::isEmailString(text), email);
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
