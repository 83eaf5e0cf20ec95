// Business configuration: the built-in document, the "get_config" reply's parse rules, failures.
#include "ModelFixtures.h"

#include "core/BusiDataDefine.h"
#include "core/RespondDataHelper.h"
#include "support/TestContext.h"

#include <QtTest>

using namespace ModelFixtures;

namespace {

// Options as "name=value" joined by " | ", with "-" for an absent part. An empty list gives an
// empty text, so its section still has a line in the dump.
QString optionsLine(const QList<BusiDataProperty> &options)
{
    QStringList parts;
    for (const auto &o : options)
        parts << shown(o.propertyName) + QLatin1Char('=') + shown(o.propertyValue);
    return parts.join(QStringLiteral(" | "));
}

// The whole configuration as readable lines (the fixtures' expected text files).
QString dump(const BusiDataDefine &c)
{
    // The result is compared with whole text files, so section order, separators and the final
    // line break are all part of the fixture format.
    QStringList lines;
    lines << QStringLiteral("typeid: ") + optionsLine(c.routeTypeArr());
    lines << QStringLiteral("typeid2: ") + optionsLine(c.routeType2Arr());
    lines << QStringLiteral("orderstatus: ") + optionsLine(c.orderStatusArr());
    const auto days = c.routeDayCountArrDict();
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        lines << QStringLiteral("daynumarr.") + it.key() + QStringLiteral(": ") + optionsLine(it.value());
    const auto prices = c.routeCostRangeArrDict();
    for (auto it = prices.cbegin(); it != prices.cend(); ++it)
        lines << QStringLiteral("pricenumarr.") + it.key() + QStringLiteral(": ") + optionsLine(it.value());
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// One line of the dump ("typeid2", "daynumarr.guonei", ...); "(none)" when the dump has no such line.
QString dumpLine(const BusiDataDefine &c, const QString &section)
{
    // The colon belongs to the match: without it "typeid" would also find the "typeid2" line. For
    // "typeid2" the value starts at 7 + 2 = 9, behind the colon and the blank.
    for (const QString &line : dump(c).split(QLatin1Char('\n')))
        if (line.startsWith(section + QStringLiteral(": ")))
            return line.mid(section.size() + 2);
    // Sets a missing section apart from one that is there but has no options, which comes back as
    // an empty text.
    return QStringLiteral("(none)");
}

}

// The configuration is one shared instance, and rows expect the built-in lists even after an
// earlier row has replaced them. Each test therefore makes its TestContext before it touches the
// instance.
class TstBusiConfig : public QObject {
    Q_OBJECT
private slots:
    void startsFromTheBuiltInDocument();
    void getConfigReplyReplacesTheLists();
    void parseRules_data();
    void parseRules();
    void failedRepliesKeepTheLists_data();
    void failedRepliesKeepTheLists();
    void brokenLocalDocumentIsLoggedAndKept();
    void badgesAndUnknownTypeKeys();
};

void TstBusiConfig::startsFromTheBuiltInDocument()
{
    TestContext ctx;
    const BusiDataDefine &config = BusiDataDefine::Instance();
    // Nothing has been parsed by the test yet, so this is the state that the rules about kept
    // lists refer to.
    QCOMPARE(dump(config), readText(QStringLiteral("busi-config-default.txt")));
}

void TstBusiConfig::getConfigReplyReplacesTheLists()
{
    TestContext ctx;
    BusiDataDefine &config = BusiDataDefine::Instance();
    auto r = reply(read(QStringLiteral("get-config-reply.json")));
    // The reply is read into the shared instance itself; the reference taken above shows the new
    // lists at once.
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &config), 0);
    QCOMPARE(dump(config), readText(QStringLiteral("get-config-reply.txt")));
}

void TstBusiConfig::parseRules_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("expected");
    const QString defaultTypes = QStringLiteral("不限=lvyou | 本地游=bendi | 周边游=zhoubian | 国内游=guonei | 出境游=chujing");
    const QString defaultStates = QStringLiteral("未处理=0 | 已确定=1 | 完成交易=2 | 无效订单=3");

    // The no-restriction option is put in front only when no kind has id 0. Here one has it, so
    // the list stays as sent, in the order sent.
    QTest::newRow("kind with id 0 as a number: no second no-restriction option")
        << QByteArray(R"({"typeid2":[{"id":1,"cn":"跟团游"},{"id":0,"cn":"全部"}]})") << "typeid2"
        << "跟团游=1 | 全部=0";
    QTest::newRow("kind with id \"0\" as text")
        << QByteArray(R"({"typeid2":[{"id":"0","cn":"全部"},{"id":"2","cn":"纯玩"}]})") << "typeid2" << "全部=0 | 纯玩=2";
    // An empty array replaces the kinds, and the option with value 0 is then added. A value that
    // is no array, as in the next row, leaves the old kinds alone.
    QTest::newRow("empty kind list still gets the no-restriction option")
        << QByteArray(R"({"typeid2":[]})") << "typeid2" << "不限=0";
    QTest::newRow("kind list not an array keeps the kinds")
        << QByteArray(R"({"typeid2":"1,2"})") << "typeid2" << "不限=0 | 跟团游=1 | 纯玩跟团=2 | 独立成团=3 | 自由行=4 | 自驾游=5";
    QTest::newRow("kind elements that are not objects are skipped")
        << QByteArray(R"({"typeid2":[7,{"id":4,"cn":"自由行"},null]})") << "typeid2" << "不限=0 | 自由行=4";
    // Null does not count as 0, so the no-restriction option is still added; the kind itself is
    // kept with its value absent.
    QTest::newRow("kind id null is no zero and sends nothing")
        << QByteArray(R"({"typeid2":[{"id":null,"cn":"怪"}]})") << "typeid2" << "不限=0 | 怪=-";
    QTest::newRow("decimal kind id keeps its text form")
        << QByteArray(R"({"typeid2":[{"id":2.5,"cn":"半"}]})") << "typeid2" << "不限=0 | 半=2.5";
    QTest::newRow("no typeid keeps the route types")
        << QByteArray(R"({"typeid2":[]})") << "typeid" << defaultTypes;
    // Day lists do not behave like route types: when the key is missing they are emptied, not
    // kept.
    QTest::newRow("no daynumarr empties the day lists")
        << QByteArray(R"({"pricenumarr":{}})") << "daynumarr.lvyou" << "(none)";
    QTest::newRow("daynumarr not an object empties the day lists")
        << QByteArray(R"({"daynumarr":[1,2]})") << "daynumarr.guonei" << "(none)";
    // This reply has no "typeid", so the built-in types stay and "bendi" is still a known key. Its
    // day list gets the no-restriction option in front.
    QTest::newRow("day lists are read under the kept route types")
        << QByteArray(R"({"daynumarr":{"bendi":[{"id":2,"cn":"2日游"}]}})") << "daynumarr.bendi" << "不限=0 | 2日游=2";
    // The new type has a day list in the reply but no price list, and none is made up for it.
    QTest::newRow("a new type key gets a day list only if the reply has one")
        << QByteArray(R"({"typeid":[{"id":6,"en":"youlun","cn":"邮轮"}],"daynumarr":{"youlun":[{"id":7,"cn":"7日游"}]}})")
        << "pricenumarr.youlun" << "(none)";
    // The reply's own types are the ones that count: once "youlun" is the only type, "guonei" is
    // no longer looked up, though it was a built-in key.
    QTest::newRow("a list under a key that is no route type is not taken")
        << QByteArray(R"({"typeid":[{"id":6,"en":"youlun","cn":"邮轮"}],"daynumarr":{"guonei":[{"id":7,"cn":"7日游"}]}})")
        << "daynumarr.guonei" << "(none)";
    QTest::newRow("no orderstatus keeps the order states, whatever typeid2 holds")
        << QByteArray(R"({"typeid2":[{"id":0,"cn":"全部"}]})") << "orderstatus" << defaultStates;
    QTest::newRow("order states get no no-restriction option")
        << QByteArray(R"({"orderstatus":[{"id":5,"cn":"已退款"}]})") << "orderstatus" << "已退款=5";
    // The expected text is empty and not "(none)": the section exists and just has no options.
    QTest::newRow("empty order state list")
        << QByteArray(R"({"orderstatus":[]})") << "orderstatus" << "";
    // With no types left there is no key to read a day list under, even for the built-in "lvyou".
    QTest::newRow("empty type list leaves no day lists")
        << QByteArray(R"({"typeid":[],"daynumarr":{"lvyou":[{"id":1,"cn":"1日游"}]}})") << "daynumarr.lvyou" << "(none)";
}

void TstBusiConfig::parseRules()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, section);
    QFETCH(QString, expected);
    TestContext ctx;
    BusiDataDefine &config = BusiDataDefine::Instance();
    // The fetched column is also named reply and hides the helper, so the helper needs its
    // namespace here.
    auto r = ModelFixtures::reply(reply);
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &config), 0);
    QCOMPARE(dumpLine(config, section), expected);
}

// Codes of two origins: the service's own error is passed on unchanged, while the negative ones
// are given on this side for a root that is no object, an empty body and a text that is not JSON.
void TstBusiConfig::failedRepliesKeepTheLists_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("code");
    QTest::newRow("service error") << QByteArray(R"({"error":5,"typeid2":[]})") << 5;
    // The object inside the array is well-formed, but it is not searched for: only an object at
    // the root counts.
    QTest::newRow("array root") << QByteArray(R"([{"typeid2":[]}])") << -1;
    QTest::newRow("empty body") << QByteArray() << -7770;
    QTest::newRow("not JSON") << QByteArray("<html>") << -7771;
}

void TstBusiConfig::failedRepliesKeepTheLists()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, code);
    TestContext ctx;
    BusiDataDefine &config = BusiDataDefine::Instance();
    // Taken before the failing reply, so the comparison covers every list and not just the one the
    // reply names.
    const QString before = dump(config);
    TestContext::clearLog();
    auto r = ModelFixtures::reply(reply);
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &config), code);
    QCOMPARE(dump(config), before);
    // Only asks that the line is among those logged, so other messages do not matter.
    QVERIFY(TestContext::logLines().contains(QStringLiteral("请求业务config数据错误，Error code: %1").arg(code)));
}

void TstBusiConfig::brokenLocalDocumentIsLoggedAndKept()
{
    TestContext ctx;
    BusiDataDefine &config = BusiDataDefine::Instance();
    const QString before = dump(config);
    TestContext::clearLog();
    // The text breaks off after the colon, so it is not JSON; "[]" on the next line is, but has
    // the wrong root. Each has its own code.
    QCOMPARE(RespondDataHelper::parseJsonDataString(QStringLiteral("{\"typeid\":"), &config), -7771);
    QCOMPARE(RespondDataHelper::parseJsonDataString(QStringLiteral("[]"), &config), -1);
    QCOMPARE(dump(config), before);
    // Compared as a whole: one line per failed call, in call order, and nothing else. The last
    // call comes after this check, so its message is not counted.
    QCOMPARE(TestContext::logLines(),
             QStringList({QStringLiteral("Warning: 本地保存的BusiConfig Json数据解析错误, Error Code: -7771"),
                          QStringLiteral("Warning: 本地保存的BusiConfig Json数据解析错误, Error Code: -1")}));
    // An empty text is no empty reply here: it is simply not JSON.
    QCOMPARE(RespondDataHelper::parseJsonDataString(QString(), &config), -7771);
}

void TstBusiConfig::badgesAndUnknownTypeKeys()
{
    TestContext ctx;
    const BusiDataDefine &config = BusiDataDefine::Instance();
    // The index is the kind's number. Kind 0, no restriction, has no badge, hence the absent text
    // in front.
    const QStringList badges = {QString(), QStringLiteral("flag_routetype_gentuan"), QStringLiteral("flag_routetype_chunwan"),
                                QStringLiteral("flag_routetype_duli"), QStringLiteral("flag_routetype_ziyou"),
                                QStringLiteral("flag_routetype_zijia")};
    for (int kind = 0; kind < badges.size(); ++kind)
        QCOMPARE(config.routeType2ImgName(kind), badges[kind]);
    // One past the last kind and one below the first: numbers outside the list give an empty name.
    QVERIFY(config.routeType2ImgName(6).isEmpty());
    QVERIFY(config.routeType2ImgName(-1).isEmpty());
    // An unknown or absent type key gives an empty list, so callers need not ask first whether the
    // key exists.
    QVERIFY(config.routeDayCountArr(QStringLiteral("youlun")).isEmpty());
    QVERIFY(config.routeCostRangeArr(QString()).isEmpty());
    QCOMPARE(config.routeDayCountArr(QStringLiteral("bendi")).size(), 4);
}

// Provides the suite's main(); the include after it is required for the slots of a class declared
// in a source file.
QTEST_MAIN(TstBusiConfig)
#include "tst_busi_config.moc"
