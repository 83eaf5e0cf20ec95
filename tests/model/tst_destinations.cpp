// The hot destinations: the built-in list, rows of three, and records of every shape.
#include "model/TravelDestination.h"

#include <QJsonDocument>
#include <QtTest>

// The tests go through the same path as the app's data: JSON text, then an array, then
// updateHotDestinationListWithDictionary(), and from there the flat list and its view as rows of
// tiles.
class TstDestinations : public QObject {
    Q_OBJECT
private slots:
    void builtInList();
    void records_data();
    void records();
    void refillReplacesTheList();
};

void TstDestinations::builtInList()
{
    // The slash at the end belongs to the host, because the picture path is appended to it without
    // one.
    const QString host = QStringLiteral("http://img.example/");
    const QJsonDocument doc = QJsonDocument::fromJson(TravelDestination::builtInHotDestinationsJson(host));
    QVERIFY(doc.isArray());
    TravelDestination d;
    d.updateHotDestinationListWithDictionary(doc.array());
    // Both order and ids are fixed here. Fifteen entries fill exactly five rows of three, so
    // adding or removing one also changes the row checks below.
    const QList<QPair<QString, int>> expected = {
        {"厦门", 350200}, {"西安", 610100}, {"北京", 110100}, {"杭州", 330100}, {"桂林", 450300},
        {"昆明", 530100}, {"三亚", 460200}, {"成都", 510100}, {"青岛", 370200}, {"郑州", 410100},
        {"上海", 310100}, {"重庆", 500100}, {"济南", 370100}, {"张家界", 430800}, {"北海", 450500},
    };
    QCOMPARE(d.hotDestinationList().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TravelDestinationInfo &info = d.hotDestinationList()[i];
        QCOMPARE(info.destinationName, expected[i].first);
        QCOMPARE(info.destinationZoneID, expected[i].second);
        QCOMPARE(info.destinationImgUrl, host + QStringLiteral("wan/city/%1.jpg").arg(expected[i].second));
    }
    // The zone ids travel as texts, as the records of the service do.
    QVERIFY(doc.array().first().toObject().value(QStringLiteral("zone_id")).isString());
    // Five full rows of three.
    QCOMPARE(d.rowCount(), 5);
    QCOMPARE(d.destinationAt(0, 0)->destinationName, QStringLiteral("厦门"));
    // Row and column turn into a list index as row * 3 + column, so (4, 2) is index 14, the last
    // of the fifteen.
    QCOMPARE(d.destinationAt(4, 2)->destinationName, QStringLiteral("北海"));
    QVERIFY(!d.destinationAt(5, 0));
    // A column past the end must give nothing and not run on into the next row: 0 * 3 + 3 would be
    // index 3, 杭州.
    QVERIFY(!d.destinationAt(0, 3));
    QVERIFY(!d.destinationAt(-1, 0));
}

void TstDestinations::records_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("dump");  // "name|picture|zone" per destination
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tilesInLastRow");
    // The number 7 is skipped without leaving a gap. The zone id is accepted both as text and as a
    // number.
    QTest::newRow("non-record between two") << QByteArray(R"([{"zone_cn":"厦门","zone_id":"350200"},7,{"zone_cn":"北京","zone_id":110100}])")
                                            << "厦门||350200;北京||110100" << 1 << 2;
    // An empty record still takes up a tile, with empty texts and zone id 0.
    QTest::newRow("missing keys") << QByteArray(R"([{}])") << "||0" << 1 << 1;
    QTest::newRow("picture address") << QByteArray(R"([{"zone_cn":"桂林","fileurl":"http://x/450300.jpg","zone_id":"450300"}])")
                                     << "桂林|http://x/450300.jpg|450300" << 1 << 1;
    QTest::newRow("zone id not a number") << QByteArray(R"([{"zone_cn":"X","zone_id":"abc"},{"zone_cn":"Y","zone_id":null}])")
                                          << "X||0;Y||0" << 1 << 2;
    QTest::newRow("empty") << QByteArray("[]") << "" << 0 << 0;
    // 16 = 5 * 3 + 1, so the row count has to round up to 6 and the last row holds one tile.
    QByteArray sixteen = "[";
    for (int i = 0; i < 16; ++i)
        sixteen += QByteArray(i ? "," : "") + R"({"zone_cn":"C","zone_id":1})";
    sixteen += "]";
    QStringList sixteenDump;
    for (int i = 0; i < 16; ++i)
        sixteenDump << QStringLiteral("C||1");
    QTest::newRow("sixteen: a sixth row with the left tile") << sixteen << sixteenDump.join(QLatin1Char(';')) << 6 << 1;
}

void TstDestinations::records()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, dump);
    QFETCH(int, rows);
    QFETCH(int, tilesInLastRow);
    TravelDestination d;
    d.updateHotDestinationListWithDictionary(QJsonDocument::fromJson(json).array());
    QStringList got;
    for (const auto &info : d.hotDestinationList())
        got << QStringLiteral("%1|%2|%3").arg(info.destinationName, info.destinationImgUrl).arg(info.destinationZoneID);
    QCOMPARE(got.join(QLatin1Char(';')), dump);
    QCOMPARE(d.rowCount(), rows);
    // An empty list has no last row, and rows - 1 would be -1.
    if (rows > 0) {
        int tiles = 0;
        for (int c = 0; c < TravelDestination::kPerRow; ++c)
            tiles += d.destinationAt(rows - 1, c) ? 1 : 0;
        // Counts the filled places of the last row. A place without a destination gives null, so
        // callers must check for it.
        QCOMPARE(tiles, tilesInLastRow);
    }
}

void TstDestinations::refillReplacesTheList()
{
    TravelDestination d;
    d.updateHotDestinationListWithDictionary(QJsonDocument::fromJson(R"([{"zone_cn":"A"},{"zone_cn":"B"}])").array());
    // The second list is shorter on purpose: a leftover "B" would show that entries were
    // overwritten or appended and not replaced.
    d.updateHotDestinationListWithDictionary(QJsonDocument::fromJson(R"([{"zone_cn":"C"}])").array());
    QCOMPARE(d.hotDestinationList().size(), 1);
    QCOMPARE(d.hotDestinationList().first().destinationName, QStringLiteral("C"));
}

QTEST_MAIN(TstDestinations)
#include "tst_destinations.moc"
