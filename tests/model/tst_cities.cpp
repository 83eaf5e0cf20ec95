// Departure cities: loading the shipped database, the picker groups, lookups, and databases
// that cannot be opened or hold odd rows.
#include "model/CityTable.h"
#include "platform/AppContext.h"
#include "support/TestContext.h"

#include <QFile>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Points the application context at another resource folder for one test.
class ResourceFolder final {
public:
    // Needs a live TestContext, whose home folder is kept while only the resource folder changes.
    // Build it before the first CityTable::Instance() call of a test, as the tests below do, so
    // that the table is read from this folder and not from the shipped resources.
    explicit ResourceFolder(TestContext &ctx)
    {
        // dir_ is a member, so it exists before this body runs and its path can already be handed
        // to the options.
        AppContext::Options options;
        options.home = ctx.home();
        options.resourceDir = dir_.path();
        AppContext::reset(options);
    }
    [[nodiscard]] QString path() const { return dir_.path(); }

    // Writes "departureCities.db" with the rows given as (name, zone id, parent, rank).
    void writeDatabase(const QList<std::tuple<QString, int, int, int>> &rows) const
    {
        // The table made here has no reading columns, so rows written this way test readings that
        // are made from the name. storedReadingsStand() needs those columns and builds its own
        // table.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open((dir_.path() + QStringLiteral("/departureCities.db")).toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE city_table (CN TEXT, zone_id INTEGER, parent INTEGER, rank INTEGER)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_stmt *insert = nullptr;
        // The length -1 tells SQLite to read the statement up to its terminating null. One
        // prepared statement then serves every row.
        QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO city_table VALUES (?, ?, ?, ?)", -1, &insert, nullptr), SQLITE_OK);
        for (const auto &[name, zone, parent, rank] : rows) {
            const QByteArray utf8 = name.toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes at once. The
            // explicit length is the UTF-8 byte count and not the number of characters: "北京" is 2
            // characters but 6 bytes.
            sqlite3_bind_text(insert, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, zone);
            sqlite3_bind_int(insert, 3, parent);
            sqlite3_bind_int(insert, 4, rank);
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            // A stepped statement has to be reset before new values can be bound for the next row.
            sqlite3_reset(insert);
        }
        // The statement goes first, because sqlite3_close() refuses to close a connection that
        // still has an open statement.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

private:
    // The folder and the database in it are deleted with this object, so it must outlive each read
    // of the table in a test.
    QTemporaryDir dir_;
};

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// members.
QStringList names(const QList<CityInfoPtr> &cities)
{
    QStringList out;
    for (const auto &c : cities)
        out << c->cityName;
    return out;
}

// Returns the first group with that title, or null when there is none. A caller that isn't certain
// the group exists has to check before using it, as placeNamesAreGroupedByTheirReading() does.
CityInfoGroupPtr groupTitled(const QList<CityInfoGroupPtr> &groups, const QString &title)
{
    for (const auto &g : groups)
        if (g->cityInfoGroupTitle == title)
            return g;
    return nullptr;
}

// The order counts, since the hot group is compared with this list as a whole. Two positions are
// also used by index: 5 is 重庆 and 20 is 长沙.
const QStringList kHotNames = {"北京", "上海", "广州", "深圳", "天津", "重庆", "西安", "杭州", "大连", "宁波", "南京",
                               "青岛", "武汉", "厦门", "济南", "郑州", "成都", "昆明", "苏州", "沈阳", "长沙"};

}

// Each test makes its own TestContext before it touches CityTable::Instance(). The tests expect
// different tables within one process, so they rely on the table being loaded afresh under each
// context. Ranks run through all of them: 0 is a province row, 1 a city row, and 2 an entry of the
// hot group.
class TstCities : public QObject {
    Q_OBJECT
private slots:
    void loadsTheShippedDatabase();
    void provincesHoldTheirCities();
    void lookupByZoneId_data();
    void lookupByZoneId();
    void hotGroupThenLettersInOrder();
    void placeNamesAreGroupedByTheirReading_data();
    void placeNamesAreGroupedByTheirReading();
    void groupsAreSortedByInitialsThenFullPinyin();
    void unopenableDatabase_data();
    void unopenableDatabase();
    void oddRows();
    void storedReadingsStand();
};

void TstCities::loadsTheShippedDatabase()
{
    TestContext ctx;
    CityTable &table = CityTable::Instance();
    const auto &rows = table.cityInfoTable();
    QVERIFY2(rows.size() > 300, qPrintable(QString::number(rows.size())));
    // The table opens with a province row, so the default city sits at index 1 and not at 0. Code
    // that picks the default by position depends on this order of the database.
    QCOMPARE(rows[0]->rank, 0);
    QCOMPARE(rows[1]->rank, 1);  // the default departure city
    QCOMPARE(rows[1]->cityName, QStringLiteral("北京"));
    QCOMPARE(rows[1]->zoneID, 110100);
    QCOMPARE(rows[1]->administrativeZoneID, 110000);
    QVERIFY(!table.loadDataFromDatabase());  // already loaded
    QCOMPARE(table.cityInfoTable().size(), rows.size());
}

void TstCities::provincesHoldTheirCities()
{
    TestContext ctx;
    CityTable &table = CityTable::Instance();
    // A province is looked up by its own zone id in the same way as a city. Its cities hang below
    // it in subCitys, in the order of the database.
    const CityInfoPtr hebei = table.getCityByZoneID(130000);
    QVERIFY(hebei);
    QCOMPARE(names(hebei->subCitys), (QStringList{"石家庄", "唐山", "秦皇岛", "邯郸", "邢台", "保定", "张家口", "承德",
                                                  "沧州", "廊坊", "衡水"}));
    // Checks the tree over the whole table: only rank 0 rows may hold cities, and a held city must
    // name its holder as its province. For example, 北京 110100 carries 110000.
    for (const auto &row : table.cityInfoTable()) {
        if (row->rank != 0)
            QVERIFY(row->subCitys.isEmpty());
        for (const auto &city : row->subCitys)
            QCOMPARE(city->administrativeZoneID, row->zoneID);
    }
}

void TstCities::lookupByZoneId_data()
{
    // A rank of -1 stands for "no city expected". The name column is then left unread, which is
    // why those rows give an empty one.
    QTest::addColumn<int>("zoneID");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rank");
    QTest::newRow("city") << 350200 << "厦门" << 1;
    // Province and city share the name 北京, so only the id tells them apart: 110000 must give rank
    // 0, while 110100 is the rank 1 city.
    QTest::newRow("province row, not its namesake city") << 110000 << "北京" << 0;
    QTest::newRow("unknown id") << 999999 << "" << -1;
    QTest::newRow("zero") << 0 << "" << -1;
}

void TstCities::lookupByZoneId()
{
    QFETCH(int, zoneID);
    QFETCH(QString, name);
    QFETCH(int, rank);
    TestContext ctx;
    const CityInfoPtr city = CityTable::Instance().getCityByZoneID(zoneID);
    // An id that isn't in the table gives null, not an empty city. The test has to end here,
    // because the checks below read through the pointer.
    if (rank < 0) {
        QVERIFY(!city);
        return;
    }
    QVERIFY(city);
    QCOMPARE(city->cityName, name);
    QCOMPARE(city->rank, rank);
}

void TstCities::hotGroupThenLettersInOrder()
{
    TestContext ctx;
    CityTable &table = CityTable::Instance();
    const auto &groups = table.indexesList();
    QVERIFY(!groups.isEmpty());
    // The hot group always comes first, so the letter groups start at index 1. The loops below and
    // in groupsAreSortedByInitialsThenFullPinyin() count from there.
    const CityInfoGroupPtr hot = groups.first();
    QCOMPARE(hot->cityInfoGroupTitle, QStringLiteral("热"));
    QCOMPARE(names(hot->cityList), kHotNames);
    for (const auto &c : hot->cityList) {
        QCOMPARE(c->rank, 2);
        // Hot entries carry neither a reading nor cities of their own. Their order is the fixed
        // one of kHotNames, not one made from pinyin.
        QVERIFY(c->pinyinAbbr.isEmpty());
        QVERIFY(c->subCitys.isEmpty());
        QVERIFY(table.getCityByZoneID(c->zoneID) != c);  // own objects, not the database rows
    }
    // Spot checks that the ids belong to the names: index 5 is 重庆 with its city id 500100, and
    // index 20 is 长沙 with its province 430000.
    QCOMPARE(hot->cityList[5]->zoneID, 500100);
    QCOMPARE(hot->cityList[20]->administrativeZoneID, 430000);

    QStringList titles;
    qsizetype grouped = 0;
    // Gathers the letter titles and the number of grouped cities in one pass. A city must stand
    // under the first letter of its abbreviation, so "BJ" belongs to "B".
    for (qsizetype i = 1; i < groups.size(); ++i) {
        titles << groups[i]->cityInfoGroupTitle;
        grouped += groups[i]->cityList.size();
        for (const auto &c : groups[i]->cityList) {
            QCOMPARE(c->rank, 1);
            QCOMPARE(c->pinyinAbbr.left(1), groups[i]->cityInfoGroupTitle);
        }
    }
    // Sorts a copy, so titles keeps the order in which the groups came and can be compared with
    // it.
    QStringList sorted = titles;
    sorted.sort();
    QCOMPARE(titles, sorted);
    // removeDuplicates() returns how many entries it took out, so 0 means that no letter has two
    // groups.
    QCOMPARE(titles.removeDuplicates(), qsizetype(0));
    for (const QString &letter : {QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("V")})
        QVERIFY(!titles.contains(letter));  // no pinyin starts with these

    // Every city of the shipped data has a reading, so every one is in exactly one group.
    qsizetype cities = 0;
    for (const auto &row : table.cityInfoTable())
        cities += row->rank == 1 ? 1 : 0;
    QCOMPARE(grouped, cities);
    // Compares addresses, not contents: a second call must hand out the very same list. The
    // references held by callers count on that.
    QCOMPARE(&table.indexesList(), &groups);  // built once
}

// Most of these names hold a character with more than one reading, where taking the commonest one
// would put the city under a wrong letter or in a wrong place. 重 is CHONG here and not ZHONG, 长 is
// CHANG and not ZHANG, and 六 is LU in 六安 but LIU in 六盘水.
void TstCities::placeNamesAreGroupedByTheirReading_data()
{
    QTest::addColumn<int>("zoneID");
    QTest::addColumn<QString>("abbr");
    QTest::addColumn<QString>("full");
    QTest::newRow("北京") << 110100 << "BJ" << "BEIJING";
    QTest::newRow("重庆") << 500100 << "CQ" << "CHONGQING";
    QTest::newRow("长沙") << 430100 << "CS" << "CHANGSHA";
    QTest::newRow("长春") << 220100 << "CC" << "CHANGCHUN";
    QTest::newRow("长治") << 140400 << "CZ" << "CHANGZHI";
    QTest::newRow("厦门") << 350200 << "XM" << "XIAMEN";
    QTest::newRow("六安") << 341500 << "LA" << "LUAN";
    QTest::newRow("六盘水") << 520200 << "LPS" << "LIUPANSHUI";
    QTest::newRow("蚌埠") << 340300 << "BB" << "BENGBU";
    QTest::newRow("佛山") << 440600 << "FS" << "FOSHAN";
    QTest::newRow("成都") << 510100 << "CD" << "CHENGDU";
    QTest::newRow("喀什") << 653100 << "KS" << "KASHI";
    // The ü of 吕 is written as a plain U, so the reading stays within the letters A to Z.
    QTest::newRow("吕梁") << 141100 << "LL" << "LULIANG";
    QTest::newRow("乐山") << 511100 << "LS" << "LESHAN";
}

void TstCities::placeNamesAreGroupedByTheirReading()
{
    QFETCH(int, zoneID);
    QFETCH(QString, abbr);
    QFETCH(QString, full);
    TestContext ctx;
    CityTable &table = CityTable::Instance();
    const auto &groups = table.indexesList();
    const CityInfoPtr city = table.getCityByZoneID(zoneID);
    QVERIFY(city);
    QCOMPARE(city->pinyinAbbr, abbr);
    QCOMPARE(city->pinyinFull, full);
    // The group title is the first letter of the abbreviation, so "LPS" is looked for under "L".
    const CityInfoGroupPtr group = groupTitled(groups, abbr.left(1));
    QVERIFY(group);
    // The group must hold the same object that the lookup by id returns. Only hot entries are
    // separate objects.
    QVERIFY(group->cityList.contains(city));
}

void TstCities::groupsAreSortedByInitialsThenFullPinyin()
{
    TestContext ctx;
    const auto &groups = CityTable::Instance().indexesList();
    for (qsizetype g = 1; g < groups.size(); ++g) {
        const auto &list = groups[g]->cityList;
        // Comparing each neighbour with the one before is enough to prove the whole list sorted.
        // Lists of one city pass without a comparison.
        for (qsizetype i = 1; i < list.size(); ++i) {
            const auto &a = list[i - 1];
            const auto &b = list[i];
            // The abbreviation decides first and the full reading only breaks ties. The <= lets
            // two cities with the same reading stand side by side.
            QVERIFY2(a->pinyinAbbr < b->pinyinAbbr || (a->pinyinAbbr == b->pinyinAbbr && a->pinyinFull <= b->pinyinFull),
                     qPrintable(a->cityName + QLatin1Char(' ') + b->cityName));
        }
    }
    // 长治 (CZ CHANGZHI) sorts before 常州 (CZ CHANGZHOU) and after 长沙 (CS).
    const QStringList c = names(groupTitled(groups, QStringLiteral("C"))->cityList);
    QVERIFY(c.indexOf(QStringLiteral("长沙")) < c.indexOf(QStringLiteral("长治")));
    QVERIFY(c.indexOf(QStringLiteral("长治")) < c.indexOf(QStringLiteral("常州")));
    // Equal readings keep database order: 苏州 (320500) comes before 宿州 (341300).
    const QStringList s = names(groupTitled(groups, QStringLiteral("S"))->cityList);
    // The +1 asks for direct neighbours. Both names read SUZHOU, so no city with another reading
    // may come between them.
    QVERIFY(s.indexOf(QStringLiteral("苏州")) + 1 == s.indexOf(QStringLiteral("宿州")));
}

void TstCities::unopenableDatabase_data()
{
    QTest::addColumn<QByteArray>("content");  // of "departureCities.db"; null: no file at all
    QTest::newRow("empty resource folder") << QByteArray();
    // SQLite doesn't look at the file's header until the first statement runs, so opening this one
    // succeeds and the error only shows later. The table must report it just like a file that
    // can't be opened.
    QTest::newRow("not a database") << QByteArray("this is no SQLite file, just text of some length........");
    // Empty but not null, so a file of zero bytes is written. SQLite takes that as a valid
    // database without tables, and the query for city_table is what fails.
    QTest::newRow("database without the table") << QByteArray("");
}

void TstCities::unopenableDatabase()
{
    QFETCH(QByteArray, content);
    TestContext ctx;
    ResourceFolder folder(ctx);
    // The file is closed at the end of this block, which puts its content on disk before the table
    // tries to read it.
    if (!content.isNull()) {
        QFile f(folder.path() + QStringLiteral("/departureCities.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Cleared before the first Instance() call, so the single line expected below can only come
    // from the load under test.
    TestContext::clearLog();
    CityTable &table = CityTable::Instance();
    QVERIFY(table.cityInfoTable().isEmpty());
    QCOMPARE(TestContext::logLines(), QStringList{QStringLiteral("Could not open Departure Cities.")});
    QVERIFY(!table.getCityByZoneID(110100));
    const auto &groups = table.indexesList();
    // The hot group doesn't depend on the database, so the picker still offers it when nothing
    // could be loaded. There are no letter groups then.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(names(groups[0]->cityList), kHotNames);

    // A later call tries again and logs again.
    QVERIFY(!table.loadDataFromDatabase());
    // One line from the first load and one from the call above. The lookup and the grouping in
    // between have added none, so they don't retry the load.
    QCOMPARE(TestContext::logLines().size(), 2);
}

void TstCities::oddRows()
{
    TestContext ctx;
    ResourceFolder folder(ctx);
    folder.writeDatabase({
        {QStringLiteral("孤城"), 10100, 0, 1},          // before any province
        {QStringLiteral("甲省"), 100000, 0, 0},
        {QStringLiteral("A城"), 100100, 100000, 1},     // one character without a reading
        {QStringLiteral("12"), 100200, 100000, 1},      // no reading at all
        {QStringLiteral("外市"), 200100, 999999, 1},    // another province's city
        {QStringLiteral("空省"), 300000, 0, 0},         // a province without cities
        {QStringLiteral("乙省"), 400000, 0, 0},
        {QStringLiteral("宿州"), 400100, 400000, 1},
        {QStringLiteral("苏州"), 400200, 400000, 1},
        {QStringLiteral("沙市"), 400300, 400000, 1},
    });
    TestContext::clearLog();
    CityTable &table = CityTable::Instance();
    // All ten rows are kept, including those that belong to no province or have no reading.
    QCOMPARE(table.cityInfoTable().size(), 10);
    // Membership goes by the parent id and not by position: 外市 follows the cities of 甲省 but names
    // parent 999999, so it isn't listed here.
    QCOMPARE(names(table.getCityByZoneID(100000)->subCitys), (QStringList{"A城", "12"}));
    QVERIFY(table.getCityByZoneID(300000)->subCitys.isEmpty());
    // Cities below a province stay in database order. The S group further down sorts the same
    // three differently.
    QCOMPARE(names(table.getCityByZoneID(400000)->subCitys), (QStringList{"宿州", "苏州", "沙市"}));

    const auto &groups = table.indexesList();
    QStringList titles;
    for (const auto &g : groups)
        titles << g->cityInfoGroupTitle + QLatin1Char(':') + names(g->cityList).join(QLatin1Char(','));
    // Cities without a known province are still grouped, while "12" is in no group because it has
    // no letter. In S, 沙市 (SS) sorts before the two SUZHOU cities, which keep their database
    // order: 宿州 comes first here, the reverse of the shipped data.
    QCOMPARE(titles, (QStringList{"热:" + kHotNames.join(QLatin1Char(',')), "C:A城", "G:孤城", "S:沙市,宿州,苏州", "W:外市"}));
    // The "A" is skipped and the reading is made from 城 alone, which gives C and CHENG. That is
    // why the city stands under C and not under A.
    const CityInfoPtr a = table.getCityByZoneID(100100);
    QCOMPARE(a->pinyinAbbr, QStringLiteral("C"));
    QCOMPARE(a->pinyinFull, QStringLiteral("CHENG"));
    QVERIFY(table.getCityByZoneID(100200)->pinyinAbbr.isEmpty());
    // The numbers fit one warning for each character without a reading: one for the "A" and two
    // for "12". The exact list also shows that a name isn't read a second time.
    QCOMPARE(TestContext::logLines(), (QStringList{QStringLiteral("Chineses To Pinyin Warning: A城"),
                                                   QStringLiteral("Chineses To Pinyin Warning: 12"),
                                                   QStringLiteral("Chineses To Pinyin Warning: 12")}));
}

void TstCities::storedReadingsStand()
{
    // Stored readings are taken as they are (北京 under P here, to tell them from made ones);
    // a row whose readings are NULL gets them made, and an empty stored reading stays ungrouped.
    TestContext ctx;
    ResourceFolder folder(ctx);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open((folder.path() + QStringLiteral("/departureCities.db")).toUtf8().constData(), &db), SQLITE_OK);
    // Both rows named 北京 differ in what is stored: the province has NULL readings, the city has
    // its own. NULL and the empty text of the last row are separate cases as well.
    const char *sql = "CREATE TABLE city_table (CN TEXT, zone_id INTEGER, parent INTEGER, rank INTEGER,"
                      " pinyin_abbr TEXT, pinyin_full TEXT);"
                      "INSERT INTO city_table VALUES ('北京', 110000, 0, 0, NULL, NULL);"
                      "INSERT INTO city_table VALUES ('北京', 110100, 110000, 1, 'PK', 'PEKING');"
                      "INSERT INTO city_table VALUES ('苏州', 110200, 110000, 1, NULL, NULL);"
                      "INSERT INTO city_table VALUES ('12', 110300, 110000, 1, '', '');";
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    TestContext::clearLog();

    CityTable &table = CityTable::Instance();
    QStringList titles;
    for (const auto &g : table.indexesList())
        if (g->cityInfoGroupTitle != QStringLiteral("热"))
            titles << g->cityInfoGroupTitle + QLatin1Char(':') + names(g->cityList).join(QLatin1Char(','));
    // "12" is missing because its empty reading gives no letter to group by. 苏州 had NULL and is
    // grouped by the reading made for it.
    QCOMPARE(titles, (QStringList{"P:北京", "S:苏州"}));
    QCOMPARE(table.getCityByZoneID(110100)->pinyinFull, QStringLiteral("PEKING"));
    QCOMPARE(table.getCityByZoneID(110200)->pinyinAbbr, QStringLiteral("SZ"));
    QCOMPARE(table.getCityByZoneID(110200)->pinyinFull, QStringLiteral("SUZHOU"));
    // In oddRows() the name "12" causes warnings when a reading is made for it. None here means
    // the stored empty text was accepted and no reading was tried.
    QVERIFY(TestContext::logLines().isEmpty());
}

QTEST_MAIN(TstCities)
#include "tst_cities.moc"
