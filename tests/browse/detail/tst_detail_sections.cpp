// The sections of the route detail screen: what each body shows for a detail (the rows that
// are left out, the ones shown empty), how far each panel reaches below its last line, the
// meals line's colours, title bars by position, and opening and closing a section. Agency rows
// that tell an absent text from an empty one are also read back through the detail cache.
#include "support/UiTestTools.h"
#include "DetailScreenFixtures.h"
#include "browse/detail/RouteDetailGroupInfoCell.h"
#include "browse/detail/RouteDetailGroupMgr.h"
#include "browse/detail/RouteDetailGroupMgrDelegate.h"
#include "browse/detail/RouteDetailGroupTitleView.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiStyle.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"
#include "uikit/KitResources.h"
#include "uikit/UIMultiFontLabel.h"

#include <QLabel>
#include <QtTest>

using namespace DetailScreenFixtures;

namespace {

// Stands in for the real screen as the delegate and keeps the group codes it is told in call
// order, repeats included, so openAndClose can check both that a click was reported and that it
// was reported once.
class Screen final : public RouteDetailGroupMgrDelegate {
public:
    void groupExpandedStatusChanged(int groupType) override { told << groupType; }
    // Never cleared, so expectations grow with each click: {5}, then {5, 5}, then {5, 5, 1}.
    QList<int> told;
};

// The detail of a named case: the full detail with one thing changed.
WandeloInfoDetail caseDetail(const QString &name)
{
    // A name that matches no branch, including the null QString of the plain rows, returns the
    // full detail unchanged, so names here and in bodies_data must agree exactly.
    WandeloInfoDetail d = fullDetail();
    TravelAgencySummaryInfo &a = *d.travelAgency;
    // QStringLiteral("") is empty but not null, while QString() is null. The two compare equal and
    // both answer isEmpty(), so only isNull() separates them; the fax and telephone cases depend
    // on that difference.
    if (name == QLatin1String("empty fax"))
        a.tAgencyFax = QStringLiteral("");
    else if (name == QLatin1String("no fax"))
        a.tAgencyFax = QString();
    else if (name == QLatin1String("empty telephone"))
        a.tAgencyContactTel = QStringLiteral("");
    else if (name == QLatin1String("no telephone"))
        a.tAgencyContactTel = QString();
    else if (name == QLatin1String("empty address, e-mail, name")) {
        // Unlike fax and telephone, these three are expected to vanish when merely empty, with no
        // bare label left behind.
        a.tAgencyAddr = QStringLiteral("");
        a.tAgencyEmail = QStringLiteral("");
        a.tAgencyName = QStringLiteral("");
    }
    return d;
}

// The lowest bottom edge of the panel's labels.
int lastLineBottom(QWidget *panel)
{
    // Stays 0 if no label has text, in which case the margin computed by bodies() would be the
    // whole panel height.
    int bottom = 0;
    // Labels without text are skipped so that they cannot hide the real gap under the last visible
    // line. The sum y + height is used because QRect::bottom() is one pixel less and would make
    // every margin one too large.
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            bottom = std::max(bottom, label->geometry().y() + label->geometry().height());
    return bottom;
}

// The colour of the character at an index of a keyword-highlighting label.
QColor colourAt(const UIMultiFontLabel *label, int index)
{
    // Remains an invalid colour when no range covers the index, as happens for the -1 of a failed
    // indexOf. Its components are all 0, so the strict comparisons in mealsLineColours then fail
    // instead of passing by accident.
    QColor colour;
    for (const QTextLayout::FormatRange &r : label->resultAttributedString().formats)
        if (index >= r.start && index < r.start + r.length)
            colour = r.format.foreground().color();
    return colour;
}

}

// Qt Test calls the slots in declaration order and pairs each one with the _data slot of the same
// name. Every test builds its own managers, so no section stays open from one test to the next.
class TstDetailSections : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so style and resources are in place before any section is
    // built.
    void initTestCase();
    void bodies_data();
    void bodies();
    void mealsLineColours();
    void titleBars_data();
    void titleBars();
    void openAndClose();
    void absentAndEmptyThroughTheCache_data();
    void absentAndEmptyThroughTheCache();
};

void TstDetailSections::initTestCase()
{
    UiStyle::apply(*qApp);
    KitResources::init();
}

void TstDetailSections::bodies_data()
{
    // Each row must stream its values in this column order and with exactly these types, which is
    // why the group enumerators below are cast to int.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("detailCase");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("margin");  // panel height less the last line's bottom

    // The agency rows are assembled from these pieces, so each case differs from the full one only
    // in its telephone and fax lines.
    const QStringList agencyHead{QStringLiteral("春风国际旅行社"), QStringLiteral("---"),
                                 QStringLiteral("地址：北京市东城区东四北大街1号")};
    const QString tel = QStringLiteral("电话：010-66668888");
    const QString fax = QStringLiteral("传真：010-66669999");
    const QStringList agencyTail{QStringLiteral("联系人：王经理"), QStringLiteral("Email：service@chunfeng.example")};

    QTest::newRow("features") << int(WandeloInfoDetail::GroupSpecial) << QString()
                              << QStringList{QStringLiteral("漫步鼓浪屿，夜宿土楼。")} << 10;
    // The first day has every line; the second expects just its title and content, with no route
    // in brackets, meals or lodging. The margin is 23, since + binds tighter than <<.
    QTest::newRow("itinerary") << int(WandeloInfoDetail::GroupSchedule) << QString()
                               << QStringList{QStringLiteral("第1天【北京—厦门】"), QStringLiteral("---"),
                                              QStringLiteral("行程内容："), QStringLiteral("乘机抵达厦门，入住酒店。"),
                                              QStringLiteral("用餐：早餐( √ ) - 午餐( X ) - 晚餐( √ )"),
                                              QStringLiteral("住宿：厦门海景酒店"),
                                              QStringLiteral("第2天"), QStringLiteral("---"),
                                              QStringLiteral("行程内容："), QStringLiteral("游览土楼后返回北京。")}
                               << 15 + 8;
    QTest::newRow("booking guide") << int(WandeloInfoDetail::GroupBookGuide) << QString()
                                   << QStringList{QStringLiteral("报名须知"), QStringLiteral("---"),
                                                  QStringLiteral("请提前3天报名。"), QStringLiteral("儿童不占床。")}
                                   << 15 + 10;
    QTest::newRow("price explanation") << int(WandeloInfoDetail::GroupPriceDetail) << QString()
                                       << QStringList{QStringLiteral("成人价"), QStringLiteral("---"),
                                                      QStringLiteral("含往返机票。"), QStringLiteral("儿童价"),
                                                      QStringLiteral("---"), QStringLiteral("含半价餐。")}
                                       << 15;
    // All agency cases expect the same margin of 15 although their line counts differ, so the
    // panel height has to follow the rows actually shown.
    QTest::newRow("agency") << int(WandeloInfoDetail::GroupTravelAgency) << QString()
                            << agencyHead + QStringList{tel, fax} + agencyTail << 5 + 10;
    // An empty fax keeps its row as a bare label, while the null fax of the next case removes the
    // row altogether.
    QTest::newRow("agency, empty fax") << int(WandeloInfoDetail::GroupTravelAgency) << QStringLiteral("empty fax")
                                       << agencyHead + QStringList{tel, QStringLiteral("传真：")} + agencyTail << 15;
    QTest::newRow("agency, no fax") << int(WandeloInfoDetail::GroupTravelAgency) << QStringLiteral("no fax")
                                    << agencyHead + QStringList{tel} + agencyTail << 15;
    QTest::newRow("agency, empty telephone")
        << int(WandeloInfoDetail::GroupTravelAgency) << QStringLiteral("empty telephone")
        << agencyHead + QStringList{QStringLiteral("电话："), fax} + agencyTail << 15;
    QTest::newRow("agency, no telephone") << int(WandeloInfoDetail::GroupTravelAgency)
                                          << QStringLiteral("no telephone") << agencyHead + QStringList{fax} + agencyTail
                                          << 15;
    // With the name, address and e-mail empty, the heading and the line under it go too, and the
    // telephone becomes the first line.
    QTest::newRow("agency, empty address, e-mail and name")
        << int(WandeloInfoDetail::GroupTravelAgency) << QStringLiteral("empty address, e-mail, name")
        << QStringList{tel, fax, QStringLiteral("联系人：王经理")} << 15;
}

void TstDetailSections::bodies()
{
    QFETCH(int, code);
    QFETCH(QString, detailCase);
    QFETCH(QStringList, lines);
    QFETCH(int, margin);
    RouteDetailGroupMgr manager(caseDetail(detailCase), code, RouteDetailGroupTitleView::PositionMiddle);
    QWidget *panel = manager.groupInfoView()->contentPlaceView();
    // QCOMPARE leaves the function on failure, so the margin is measured only once the lines are
    // known to be right.
    QCOMPARE(shownLines(panel), lines);
    QCOMPARE(panel->height() - lastLineBottom(panel), margin);
    // The panel starts one pixel above its parent's top edge. That pixel is why openAndClose
    // expects an open height of the panel height less 1.
    QCOMPARE(panel->geometry().topLeft(), QPoint(10, -1));
}

void TstDetailSections::mealsLineColours()
{
    RouteDetailGroupMgr manager(fullDetail(), WandeloInfoDetail::GroupSchedule, RouteDetailGroupTitleView::PositionTop);
    const UIMultiFontLabel *meals = nullptr;
    // Only the first day of the fixture is expected to have a meals line, so the match is unique;
    // with several, the last would be kept.
    for (auto *label : manager.groupInfoView()->findChildren<UIMultiFontLabel *>())
        if (label->text().startsWith(QStringLiteral("用餐：")))
            meals = label;
    QVERIFY(meals);
    // For the meals line listed in bodies_data, the ticks are at 7 and 27, the cross at 17 and the
    // first meal name at 3. These positions index straight into the label's format ranges.
    const QString text = meals->text();
    const QColor yes = colourAt(meals, int(text.indexOf(QStringLiteral("√"))));
    const QColor no = colourAt(meals, int(text.indexOf(QStringLiteral("X"))));
    QCOMPARE(colourAt(meals, int(text.lastIndexOf(QStringLiteral("√")))), yes);
    QCOMPARE(colourAt(meals, 0), UiStyle::secondaryText());
    QCOMPARE(colourAt(meals, int(text.indexOf(QStringLiteral("早餐")))), UiStyle::text());
    // Only the dominant component is checked, so the exact shades may change as long as ticks stay
    // greenish and crosses reddish.
    QVERIFY(yes.green() > yes.red() && yes.green() > yes.blue());
    QVERIFY(no.red() > no.green() && no.red() > no.blue());
}

void TstDetailSections::titleBars_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("background");
    // Codes and positions are plain numbers here, which also pins the values behind the
    // enumerators. Position 7 is none of top, middle or bottom and is expected to get the middle
    // background.
    QTest::newRow("features, top") << 1 << 0 << QStringLiteral("线路特色：")
                                   << QStringLiteral("route_detail_group_cell_title_top_bg");
    QTest::newRow("itinerary, middle") << 2 << 1 << QStringLiteral("参考行程：")
                                       << QStringLiteral("route_detail_group_cell_title_bg");
    QTest::newRow("price explanation, middle") << 3 << 1 << QStringLiteral("费用说明：")
                                               << QStringLiteral("route_detail_group_cell_title_bg");
    QTest::newRow("booking guide, other position") << 4 << 7 << QStringLiteral("预定指南：")
                                                   << QStringLiteral("route_detail_group_cell_title_bg");
    QTest::newRow("agency, bottom") << 5 << 2 << QStringLiteral("旅行社信息：")
                                    << QStringLiteral("route_detail_group_cell_title_bottom_bg");
}

void TstDetailSections::titleBars()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QString, background);
    RouteDetailGroupMgr manager(fullDetail(), code, position);
    RouteDetailGroupTitleView *bar = manager.groupTitleView();
    QCOMPARE(bar->size(), QSize(320, 41));
    QCOMPARE(bar->titleLabel()->text(), title);
    QVERIFY(!bar->iconView()->image().isNull());
    QCOMPARE(bar->backgroundImageName(), background);
    // The button is inset by 10 on both sides: 10 + 300 + 10 makes the bar's 320.
    QCOMPARE(bar->backgroundBtn()->geometry(), QRect(10, 0, 300, 41));
    // A new section is closed: the flag is at -90 degrees and the reported height is 0, whatever
    // its panel measures.
    QCOMPARE(bar->statusFlagRotation(), -90.0);
    QVERIFY(!manager.groupExpanded());
    QCOMPARE(manager.currentGroupInfoViewHeight(), 0);
}

void TstDetailSections::openAndClose()
{
    // Declared before the managers so that it is destroyed after them and outlives their use of it
    // as delegate.
    Screen screen;
    RouteDetailGroupMgr last(fullDetail(), WandeloInfoDetail::GroupTravelAgency, RouteDetailGroupTitleView::PositionBottom);
    RouteDetailGroupMgr first(fullDetail(), WandeloInfoDetail::GroupSpecial, RouteDetailGroupTitleView::PositionTop);
    last.setDelegate(&screen);
    first.setDelegate(&screen);
    RouteDetailGroupTitleView *bar = last.groupTitleView();
    const int panelHeight = last.groupInfoView()->contentPlaceView()->height();
    // Guards the height checks below, which would prove little on a nearly empty panel.
    QVERIFY(panelHeight > 100);

    QVERIFY(UiTestTools::click(bar->backgroundBtn()));
    // The report, state, height and background are compared right after the click without waiting,
    // so they must change at once; only the flag's turn takes time.
    QCOMPARE(screen.told, QList<int>{5});
    QVERIFY(last.groupExpanded());
    QCOMPARE(last.currentGroupInfoViewHeight(), panelHeight - 1);
    // While open, the bottom bar gives up its own background for the one middle bars use, and
    // closing restores it.
    QCOMPARE(bar->backgroundImageName(), QStringLiteral("route_detail_group_cell_title_bg"));
    // Long enough for the turn to have begun and short enough to catch it unfinished, so an
    // instant jump to 0 would fail the next check.
    QTest::qWait(60);
    QVERIFY(bar->statusFlagRotation() > -90.0 && bar->statusFlagRotation() < 0.0);  // turning
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusFlagRotation(), 0.0, 400);

    QVERIFY(UiTestTools::click(bar->backgroundBtn()));
    // Closing is reported with the same code as opening; the delegate has to ask the manager which
    // state it is now in.
    QCOMPARE(screen.told, (QList<int>{5, 5}));
    QVERIFY(!last.groupExpanded());
    QCOMPARE(last.currentGroupInfoViewHeight(), 0);
    QCOMPARE(bar->backgroundImageName(), QStringLiteral("route_detail_group_cell_title_bottom_bg"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->statusFlagRotation(), -90.0, 400);

    // Other positions keep their background when open.
    QVERIFY(UiTestTools::click(first.groupTitleView()->backgroundBtn()));
    QCOMPARE(screen.told, (QList<int>{5, 5, 1}));
    QCOMPARE(first.groupTitleView()->backgroundImageName(), QStringLiteral("route_detail_group_cell_title_top_bg"));
    QCOMPARE(first.currentGroupInfoViewHeight(), first.groupInfoView()->contentPlaceView()->height() - 1);
}

void TstDetailSections::absentAndEmptyThroughTheCache_data()
{
    QTest::addColumn<QString>("fax");  // "-" for none
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QStringList>("rows");
    // A null QString in a row means an empty text, because only "-" is turned into a null field.
    // Here the fax becomes "" and keeps its bare label, while the telephone becomes null and has
    // no row.
    QTest::newRow("empty fax, no telephone") << QString() << QStringLiteral("-") << QStringList{QStringLiteral("传真：")};
    QTest::newRow("no fax, empty telephone") << QStringLiteral("-") << QString() << QStringList{QStringLiteral("电话：")};
}

void TstDetailSections::absentAndEmptyThroughTheCache()
{
    QFETCH(QString, fax);
    QFETCH(QString, telephone);
    QFETCH(QStringList, rows);
    // Created before the cache is first used, and later rebuilt between storing and reading.
    TestContext ctx;
    WandeloInfoDetail detail = fullDetail(20002);
    detail.travelAgency->tAgencyFax = fax == QLatin1String("-") ? QString() : QStringLiteral("");
    detail.travelAgency->tAgencyContactTel = telephone == QLatin1String("-") ? QString() : QStringLiteral("");
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(detail, 20002));
    ctx.rebuild();  // a later run reads the file
    // Instance() is asked for again after the rebuild instead of keeping a reference from before
    // it.
    const auto cached = WandeloInfoDetailCache::Instance().routeDetailFromKey(20002);
    QVERIFY(cached);
    RouteDetailGroupMgr manager(*cached, WandeloInfoDetail::GroupTravelAgency, RouteDetailGroupTitleView::PositionBottom);
    QStringList contactRows;
    // Only telephone and fax lines are kept, so changes to other agency lines do not affect this
    // test.
    for (const QString &line : shownLines(manager.groupInfoView()->contentPlaceView()))
        if (line.startsWith(QStringLiteral("电话：")) || line.startsWith(QStringLiteral("传真：")))
            contactRows << line;
    QCOMPARE(contactRows, rows);
}

// Supplies main() with the application object that initTestCase reaches through qApp.
QTEST_MAIN(TstDetailSections)
#include "tst_detail_sections.moc"
