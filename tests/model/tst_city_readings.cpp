// The shipped city database carries the readings the pinyin layer gives, so that grouping the
// picker's cities never creates the transliterator. One process per run: the transliterator,
// once made, lives until the process ends.
#include "model/CityTable.h"
#include "platform/Pinyin.h"
#include "support/TestContext.h"

#include <QtTest>

class TstCityReadings : public QObject {
    Q_OBJECT
private slots:
    void shippedReadingsNeedNoTransliterator();
};

void TstCityReadings::shippedReadingsNeedNoTransliterator()
{
    TestContext ctx;
    CityTable &table = CityTable::Instance();
    QVERIFY(table.indexesList().size() > 20);
    QVERIFY(!Pinyin::transliteratorCreated());

    int cities = 0;
    for (const auto &city : table.cityInfoTable()) {
        if (city->rank != 1)
            continue;
        ++cities;
        QVERIFY2(city->readingsStored, qPrintable(city->cityName));
        const Pinyin::NameReading made = Pinyin::ofName(city->cityName);
        QCOMPARE(city->pinyinAbbr, made.abbr);
        QCOMPARE(city->pinyinFull, made.full);
    }
    QVERIFY(cities > 300);
    QVERIFY(Pinyin::transliteratorCreated());
}

QTEST_MAIN(TstCityReadings)
#include "tst_city_readings.moc"
