// Themed-trip models: the category list from its array root, theme pages that keep what a
// reply leaves out, specials with their sections, the keyed archive, the three entry points.
#include "core/RespondDataHelper.h"
#include "model/ThemeCategoryList.h"
#include "model/ThemeTripObject.h"
#include "model/ThemeTripSpecial.h"
#include "platform/HttpRequest.h"
#include "platform/KeyedArchive.h"
#include "support/TestContext.h"
#include "support/TestData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QByteArray fixture(const QString &name) { return TestData::read(QStringLiteral("themes"), name); }

// The request comes back already answered, so parseRespondRequest can be called on it directly
// with no network. Callers pass reply(...).get(): the temporary shared_ptr lives until the end of
// the full expression, so the raw pointer stays valid for the whole parse call.
std::shared_ptr<HttpRequest> reply(const QByteArray &body)
{
    return TestData::answered(body, QStringLiteral("http://127.0.0.1:9/app.php?c=zhuti&m=zhutiyou_index&token=secret"));
}

// Null and empty are different results here. A null string, meaning an absent field, prints as
// "-", while an empty one prints as nothing, so a dump shows which of the two the model holds.
QString shown(const QString &text) { return text.isNull() ? QStringLiteral("-") : text; }

// One line per category: keyword|title|subtitle|picture|sub-category names (name>picture, ...).
QStringList dump(const ThemeCategoryList &list)
{
    QStringList lines;
    for (const ThemeCategory &c : list.categoryList) {
        QStringList subs;
        for (const ThemeSubCategory &s : c.subCategoryList)
            subs << shown(s.themeTitle) + QLatin1Char('>') + shown(s.imgUrl);
        // The last column joins the sub-categories, so a category without any ends in a bare "|",
        // as in "haibin|2024|-|-|".
        lines << QStringList{shown(c.keyword), shown(c.categoryTitle), shown(c.subTitle), shown(c.imgUrl), subs.join(QStringLiteral(", "))}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

QStringList titles(const QList<WandeloInfo> &routes)
{
    // One string per route, such as "10001 线路甲", lets a single comparison check the number of
    // routes, their order and their contents.
    QStringList out;
    for (const WandeloInfo &r : routes)
        out << QStringLiteral("%1 %2").arg(r.routeID).arg(r.title);
    return out;
}

}

// QtTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table of rows for the slot with the same name before the suffix.
class TstThemeModels : public QObject {
    Q_OBJECT
private slots:
    void categoriesFromTheArrayRoot();
    void categoryEntryCodes_data();
    void categoryEntryCodes();
    void categoryArchiveRoundTrip();
    void archiveWithMissingKeys();
    void longSubCategoryListsAreCut();
    void themePageKeepsWhatAReplyLeavesOut();
    void specialSections();
    void themeEntriesNeedAnObject_data();
    void themeEntriesNeedAnObject();
};

// Objects only, in order; a sub-category's name comes from its "keyword", numbers as text,
// null leaves a field absent; "subcategory" that is no list gives none.
void TstThemeModels::categoriesFromTheArrayRoot()
{
    TestContext ctx;
    ThemeCategoryList list;
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(fixture(QStringLiteral("categories-mixed.json"))).get(), &list), 0);
    // Entries with nothing readable still count: the last category prints as four dashes, and the
    // fourth sub-category has a picture but no name. Dropping such entries would shift the
    // positions of those after them.
    QCOMPARE(dump(list), (QStringList{
                             "ziran|自然风光|看山看水|http://img.example/ziran.png|山水>http://img.example/1.png, 森林>-, 123>-, "
                             "->http://img.example/6.png",
                             "haibin|2024|-|-|",
                             "-|-|-|-|",
                         }));
    // A later reply replaces the whole list; an empty one empties it.
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(fixture(QStringLiteral("categories-empty.json"))).get(), &list), 0);
    // The list held three categories before this call, so being empty now shows that the empty
    // array replaced them and was not taken for "nothing sent".
    QVERIFY(list.categoryList.isEmpty());
}

// An object root is the wrong shape for the category reply; an error code leaves the list.
void TstThemeModels::categoryEntryCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    // This body is valid JSON without an error code, so the -1 comes from the root's type alone.
    QTest::newRow("object") << QByteArray(R"({"list":[]})") << -1;
    QTest::newRow("error code") << QByteArray(R"({"error":204})") << 204;
    // The code arrives as text and must still come out as the number 103.
    QTest::newRow("busy") << QByteArray(R"({"error":"103"})") << 103;
    // A body that cannot be parsed and a body with no bytes have different codes, -7771 here and
    // -7770 in the next row.
    QTest::newRow("not json") << QByteArray("<html>") << -7771;
    QTest::newRow("empty") << QByteArray() << -7770;
}

void TstThemeModels::categoryEntryCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    TestContext ctx;
    ThemeCategoryList list;
    // The list is filled first. Starting from an empty one, the later comparison could not tell
    // "left alone" from "emptied".
    list.updateListWithDictionary(QJsonDocument::fromJson(fixture(QStringLiteral("categories-mixed.json"))).array());
    const ThemeCategoryList before = list;
    // Clearing the log here ties the line looked for below to this parse call and not to earlier
    // work.
    TestContext::clearLog();
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(body).get(), &list), code);
    QVERIFY(list == before);
    // The code is part of the logged text, so the 204 row expects a line with "Error Code: 204".
    QVERIFY(TestContext::logLines().contains(QStringLiteral("请求主题游列表出错，Error Code: %1").arg(code)));
}

void TstThemeModels::categoryArchiveRoundTrip()
{
    TestContext ctx;
    ThemeCategoryList list;
    list.updateListWithDictionary(QJsonDocument::fromJson(fixture(QStringLiteral("categories-mixed.json"))).array());
    const QString path = ctx.home() + QStringLiteral("/archive");
    QVERIFY(KeyedArchive::write(path, QStringLiteral("themeTripCategory"), list.encodeWithCoder()));
    const auto read = KeyedArchive::read(path, QStringLiteral("themeTripCategory"));
    // The read gives an optional-like result that is dereferenced on the next line, so it has to
    // be checked first.
    QVERIFY(read);
    const ThemeCategoryList back = ThemeCategoryList::initWithCoder(read->toMap());
    // Comparing dumps also checks that absent fields come back null and not as empty strings,
    // since the two print differently.
    QCOMPARE(dump(back), dump(list));
    // The archive keys: "category_list", then per category "subcategorylist".
    const QVariantMap coder = list.encodeWithCoder();
    // QMap returns its keys sorted, so the expected lists here and below are in alphabetical
    // order, whatever order the encoder inserts them in.
    QCOMPARE(coder.keys(), QStringList{"category_list"});
    QCOMPARE(coder.value(QStringLiteral("category_list")).toList().first().toMap().keys(),
             (QStringList{"imgurl", "keyword", "subcategorylist", "subtitle", "title"}));
}

// Keys that are missing, or hold something else, read back as absent.
void TstThemeModels::archiveWithMissingKeys()
{
    // Two values have the wrong type, one on each level: the number 5 among the sub-categories and
    // a plain string among the categories.
    const QVariantMap coder{{QStringLiteral("category_list"),
                             QVariantList{QVariantMap{{QStringLiteral("keyword"), QStringLiteral("ziran")},
                                                      {QStringLiteral("subcategorylist"),
                                                       QVariantList{QVariantMap{{QStringLiteral("imgurl"), QStringLiteral("p")}}, 5}}},
                                          QStringLiteral("not a map")}}};
    // One category with one sub-category is left. Both wrong values are dropped without ending the
    // read, and the sub-category that has only a picture prints as "->p".
    QCOMPARE(dump(ThemeCategoryList::initWithCoder(coder)), QStringList{"ziran|-|-|-|->p"});
    QVERIFY(ThemeCategoryList::initWithCoder({}).categoryList.isEmpty());
}

// Banners and routes are replaced only by lists; elements that are no objects are skipped;
// the title and keyword stay the opener's.
void TstThemeModels::themePageKeepsWhatAReplyLeavesOut()
{
    TestContext ctx;
    // The title and keyword are given by whoever opens the page. The checks at the end of this
    // test expect both unchanged after two replies.
    ThemeTripObject theme(QStringLiteral("亲子"), QStringLiteral("xiuxian"));
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(fixture(QStringLiteral("theme-page-first.json"))).get(), &theme), 0);
    QCOMPARE(theme.themeBannerList.size(), 2);
    QCOMPARE(theme.themeBannerList.at(0).themeSpecialTitle, QStringLiteral("【秋色】京郊红叶季"));
    QCOMPARE(theme.themeBannerList.at(0).themeSpecialKeyword, QStringLiteral("hongye"));
    QCOMPARE(theme.themeBannerList.at(0).themeSpecialImg, QStringLiteral("http://img.example/b1.png"));
    // A banner without a picture is kept with a null image, so code that shows banners must cope
    // with that.
    QVERIFY(theme.themeBannerList.at(1).themeSpecialImg.isNull());
    QCOMPARE(titles(theme.themeRouteList), (QStringList{"10001 线路甲", "10002 线路乙"}));
    QCOMPARE(theme.themeRouteList.first().pelmPrice, 1999.0);

    // The same object takes a second reply. Its routes go from two to one, which shows replacement
    // and not appending, while the two banners stay because this reply has no list for them.
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(fixture(QStringLiteral("theme-page-second-without-banners.json"))).get(), &theme), 0);
    QCOMPARE(theme.themeBannerList.size(), 2);
    QCOMPARE(titles(theme.themeRouteList), QStringList{"10003 线路丙"});
    QCOMPARE(theme.themeTitle, QStringLiteral("亲子"));
    QCOMPARE(theme.keyword, QStringLiteral("xiuxian"));
}

void TstThemeModels::specialSections()
{
    TestContext ctx;
    ThemeTripSpecial special;
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(fixture(QStringLiteral("theme-special.json"))).get(), &special), 0);
    // Parsing fills the introduction and the sections but leaves the title null.
    QVERIFY(special.themeTitle.isNull());
    QCOMPARE(special.themeDescription, QStringLiteral("金秋十月。"));
    QCOMPARE(special.themeRouteSectionList.size(), 2);
    QCOMPARE(special.themeRouteSectionList.at(0).sectionTitle, QStringLiteral("森林探秘"));
    QCOMPARE(titles(special.themeRouteSectionList.at(0).routeList), (QStringList{"10001 线路甲", "10004 线路丁"}));
    QCOMPARE(special.themeRouteSectionList.at(1).sectionTitle, QStringLiteral("山水之间"));
    // A section without routes keeps its place and title, so its routeList may be empty when a
    // table is built from it.
    QVERIFY(special.themeRouteSectionList.at(1).routeList.isEmpty());
    // A reply without an introduction keeps the one there is.
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(R"({"error":0})").get(), &special), 0);
    QCOMPARE(special.themeDescription, QStringLiteral("金秋十月。"));
    // The sections follow the same rule as the introduction: a successful reply that does not
    // mention them leaves both in place.
    QCOMPARE(special.themeRouteSectionList.size(), 2);
}

void TstThemeModels::themeEntriesNeedAnObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("array root") << QByteArray("[]") << -1;
    // The body has an error code and a route as well. The code wins, and the route must not reach
    // the model, which the empty-list checks below confirm.
    QTest::newRow("no such theme") << QByteArray(R"({"error":204,"route_list":[{"line_id":1}]})") << 204;
    QTest::newRow("not json") << QByteArray("{") << -7771;
}

void TstThemeModels::themeEntriesNeedAnObject()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    TestContext ctx;
    // The log is cleared once, before both parse calls, because the two messages looked for at the
    // end come from different calls.
    TestContext::clearLog();
    ThemeTripObject theme(QStringLiteral("亲子"), QStringLiteral("xiuxian"));
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(body).get(), &theme), code);
    QVERIFY(theme.themeRouteList.isEmpty());
    ThemeTripSpecial special;
    QCOMPARE(RespondDataHelper::parseRespondRequest(reply(body).get(), &special), code);
    QVERIFY(special.themeRouteSectionList.isEmpty());
    // Theme pages and specials share the codes but log different texts, so a log line tells which
    // of the two requests failed.
    QVERIFY(TestContext::logLines().contains(QStringLiteral("请求主题游数据出错，Error Code: %1").arg(code)));
    QVERIFY(TestContext::logLines().contains(QStringLiteral("请求主题游专题数据出错，Error Code: %1").arg(code)));
}

// The generated main needs only the class declaration above, so the test defined after this line
// is run like the others.
QTEST_MAIN(TstThemeModels)
// A reply and a stored file alike give a category at most kMaxSubCategories sub-categories,
// the first ones.
void TstThemeModels::longSubCategoryListsAreCut()
{
    const int max = ThemeCategory::kMaxSubCategories;
    QJsonArray subs;
    QVariantList stored;
    // Ten times the limit goes in. With a limit of 100 that is k0 to k999, of which k0 to k99 must
    // remain.
    for (int i = 0; i < max * 10; ++i) {
        subs.append(QJsonObject{{QStringLiteral("keyword"), QStringLiteral("k%1").arg(i)}});
        stored.append(QVariantMap{{QStringLiteral("keyword"), QStringLiteral("k%1").arg(i)}});
    }
    ThemeCategory fromReply;
    fromReply.updateCategoryWithDictionary(QJsonObject{{QStringLiteral("subcategory"), subs}});
    // The two sources use different keys for the same list: "subcategory" in a reply and
    // "subcategorylist" in the store. Each has its own reading path, so the limit is checked on
    // both.
    const ThemeCategory fromStore = ThemeCategory::initWithCoder({{QStringLiteral("subcategorylist"), stored}});
    for (const ThemeCategory &category : {fromReply, fromStore}) {
        QCOMPARE(category.subCategoryList.size(), max);
        QCOMPARE(category.subCategoryList.first().themeTitle, QStringLiteral("k0"));
        // The first and last names together show that the head of the list was kept in order: the
        // last one is "k" followed by max - 1.
        QCOMPARE(category.subCategoryList.last().themeTitle, QStringLiteral("k%1").arg(max - 1));
    }
}

#include "tst_theme_models.moc"
