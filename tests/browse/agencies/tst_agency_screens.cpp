// The travel agency screens against the stand-in service: the search form's start region and
// picker, the list's address (escaping, order, paging), busy replies, reply codes and failures,
// the detail with and without each field, and the call sheet.
#include "BrowseRig.h"

#include "browse/agencies/TravelAgencyListViewCell.h"
#include "browse/agencies/TravelAgencyListViewController.h"
#include "browse/agencies/TravelAgencySearchViewController.h"
#include "browse/agencies/TravelAgencyViewController.h"
#include "core/Config.h"
#include "model/CityInfo.h"
#include "platform/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

namespace {
// The c and m query values that pick out a request. The tests use them both to set a fault on a
// call and to fetch the requests the service received for it.
const QString kC = QStringLiteral("ios_lxs");
const QString kList = QStringLiteral("lxs");
const QString kShow = QStringLiteral("lxs_show");

// Arguments follow the CityInfo constructor: name, own zone, zone of the region above, rank. In
// the rows below a region has rank 0 and admin 0, as 山东 with 370000, 0, 0; a city inside it has
// rank 1 and names the region, as 青岛 with 370200, 370000, 1.
CityInfoPtr city(const QString &name, int zone, int admin, int rank)
{
    return std::make_shared<CityInfo>(name, zone, admin, rank);
}

UITableViewWithLoadMoreFoot *table(TravelAgencyListViewController *list) { return list->travelAgencyListView(); }

// Gives 0 both for an empty table and for a list that has no table yet, so a check for 0 rows does
// not prove that a table exists.
int rows(TravelAgencyListViewController *list) { return table(list) ? table(list)->numberOfRowsInSection(0) : 0; }

bool footerShown(TravelAgencyListViewController *list)
{
    // isHidden() asks whether the footer itself was hidden, not whether it is on the screen: a
    // footer scrolled out of view or under another screen still counts as shown.
    return table(list) && !table(list)->loadMoreFooterView()->isHidden();
}

void pullUp(TravelAgencyListViewController *list) { ScreenTools::pullUp(table(list)); }

// What the agency detail shows, top to bottom: each label's text, "[认证]" for the certified
// mark, "---" for a group's separator line.
QStringList shownLines(TravelAgencyViewController *detail)
{
    QWidget *content = detail->contentView()->contentView();
    struct Item {
        QPoint pos;
        QString text;
    };
    // Positions are collected along with the texts because findChildren follows the order of the
    // child list, which need not be the order on the screen.
    QList<Item> items;
    // Only direct children are read, so text nested deeper in another widget would not appear in
    // the result. Visibility is not checked: a hidden label would be listed too.
    for (QWidget *w : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The kinds are tried in this order: a label always counts as text, even one 1 pixel high,
        // and only a widget that is neither label nor certified mark can count as a separator.
        if (auto *label = qobject_cast<QLabel *>(w))
            items.append({label->pos(), label->text()});
        else if (w->objectName() == QLatin1String("certifiedMark"))
            items.append({w->pos(), QStringLiteral("[认证]")});
        else if (w->height() == 1)
            items.append({w->pos(), QStringLiteral("---")});
    }
    // Sorted by y, then by x, so widgets with the same top edge come out left to right: items at
    // (90, 40), (10, 40) and (10, 20) come out as (10, 20), (10, 40), (90, 40). Two at exactly the
    // same point would have no fixed order.
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.pos.y() != b.pos.y() ? a.pos.y() < b.pos.y() : a.pos.x() < b.pos.x();
    });
    QStringList lines;
    for (const Item &i : items)
        lines << i.text;
    return lines;
}
}

// Qt Test runs each private slot as a test; a slot with a partner ending in _data runs once per
// row of that table. The open helpers return null when a screen does not finish loading, and the
// tests check that with QVERIFY, since a QVERIFY inside a helper would only leave the helper.
class TstAgencyScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startRegion_data();
    void startRegion();
    void pickerWheels();
    void addressSent_data();
    void addressSent();
    void pagesAreAppended();
    void hugeNextPageGoesInAtOnce();
    void busyRepliesAreResent();
    void busyRunEndsInNotice();
    void firstPageOutcomes_data();
    void firstPageOutcomes();
    void networkFailureOffersRefresh();
    void nextPageFailures_data();
    void nextPageFailures();
    void rowOpensDetail();
    void leavingWhileLoading();
    void detailFields_data();
    void detailFields();
    void detailIntroIsPlainText();
    void detailFailures();
    void callSheet_data();
    void callSheet();

private:
    // The form for the city, pushed; the keyword typed; "搜索" tapped. Returns the list once it
    // has its first answer.
    TravelAgencySearchViewController *openForm(const CityInfoPtr &departure);
    // byReturnKey: the field's return key instead of the button.
    TravelAgencyListViewController *search(TravelAgencySearchViewController *form, const QString &keyword,
                                           bool byReturnKey = false);
    // Pushes the list directly, without the search form, so the zone asked for is that of the
    // CityInfo passed in.
    TravelAgencyListViewController *openList(const CityInfoPtr &zone, const QString &keyword = QString());
    TravelAgencyViewController *openDetail(int agencyId);

    // Made anew in init() and dropped in cleanup(), so screens, faults and recorded requests do
    // not carry over from one test or data row to the next. The request counts in the tests rely
    // on this.
    std::unique_ptr<BrowseRig> rig_;
};

void TstAgencyScreens::init()
{
    rig_ = std::make_unique<BrowseRig>();
    QVERIFY(rig_->ok());
}

// Runs after a failed test as well, so the rig goes even when a QVERIFY has left the test early.
void TstAgencyScreens::cleanup() { rig_.reset(); }

TravelAgencySearchViewController *TstAgencyScreens::openForm(const CityInfoPtr &departure)
{
    auto *form = new TravelAgencySearchViewController(departure);
    rig_->push(form);
    return form;
}

TravelAgencyListViewController *TstAgencyScreens::search(TravelAgencySearchViewController *form, const QString &keyword,
                                                         bool byReturnKey)
{
    // Typed as an input method commits it (Chinese text does not come as key presses).
    form->keywordEdit()->setFocus();
    // The commit string goes in at the cursor; an empty keyword inserts nothing and leaves the
    // field as it was.
    QInputMethodEvent typed;
    typed.setCommitString(keyword);
    QApplication::sendEvent(form->keywordEdit(), &typed);
    if (byReturnKey)
        QTest::keyClick(form->keywordEdit(), Qt::Key_Return);
    else
        ScreenTools::tap(form->searchButton());
    // The list is pushed by the form itself, so the stack must come to rest before top() can be
    // trusted to be the new screen.
    if (!rig_->settle())
        return nullptr;
    // Null when the search left some other screen on top; the caller's QVERIFY then reports it.
    auto *list = qobject_cast<TravelAgencyListViewController *>(rig_->top());
    if (list && !waitWithoutProgress(list))
        return nullptr;
    return list;
}

TravelAgencyListViewController *TstAgencyScreens::openList(const CityInfoPtr &zone, const QString &keyword)
{
    auto *list = new TravelAgencyListViewController(zone, keyword);
    rig_->push(list);
    return waitWithoutProgress(list) ? list : nullptr;
}

TravelAgencyViewController *TstAgencyScreens::openDetail(int agencyId)
{
    // Only the id is filled in: the detail has to load everything else it shows by its own
    // request.
    TravelAgencySummaryInfo summary;
    summary.tAgencyId = agencyId;
    auto *detail = new TravelAgencyViewController(summary);
    rig_->push(detail);
    return waitWithoutProgress(detail) ? detail : nullptr;
}

// The form starts on the departure city's whole region; a search sends that region's zone.
void TstAgencyScreens::startRegion_data()
{
    QTest::addColumn<CityInfoPtr>("departure");
    QTest::addColumn<int>("regionZone");  // 0: no region chosen
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("listTitle");
    // 青岛 starts the form on its region 370000, not on its own zone 370200, and 山东 given directly
    // leads to the same choice. 北京 as a hot city has admin 0, and 某地 names 990000, which is no row
    // of the region wheel; both start with no region, as does a null city. The list title is the
    // region's name followed by 旅行社, or 旅行社 alone.
    QTest::newRow("city") << city(QStringLiteral("青岛"), 370200, 370000, 1) << 370000 << "山东" << "山东旅行社";
    QTest::newRow("region") << city(QStringLiteral("山东"), 370000, 0, 0) << 370000 << "山东" << "山东旅行社";
    QTest::newRow("hot city") << city(QStringLiteral("北京"), 110100, 0, 2) << 0 << "" << "旅行社";
    QTest::newRow("city without region row") << city(QStringLiteral("某地"), 990100, 990000, 1) << 0 << "" << "旅行社";
    QTest::newRow("no city") << CityInfoPtr() << 0 << "" << "旅行社";
}

void TstAgencyScreens::startRegion()
{
    QFETCH(CityInfoPtr, departure);
    QFETCH(int, regionZone);
    QFETCH(QString, value);
    QFETCH(QString, listTitle);
    TravelAgencySearchViewController *form = openForm(departure);
    QCOMPARE(form->title(), QStringLiteral("旅行社大全"));
    QCOMPARE(form->adminCityArray().size(), 31);
    QVERIFY(std::all_of(form->adminCityArray().cbegin(), form->adminCityArray().cend(),
                        [](const CityInfoPtr &c) { return c->rank == 0; }));
    // A missing choice is read as 0, the same number the rows use for "no region".
    QCOMPARE(form->selectAdminCity() ? form->selectAdminCity()->zoneID : 0, regionZone);
    QVERIFY(!form->selectCity());
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), value);
    ListPicker *picker = form->cityPickerCell()->pickerView();
    if (regionZone) {
        // Row n of the first wheel is entry n of adminCityArray(), so the selected row can be
        // turned back into a zone. Without a region there is no such row to compare, hence the
        // condition.
        QCOMPARE(form->adminCityArray().at(picker->selectedRowInComponent(0))->zoneID, regionZone);
        QCOMPARE(picker->selectedRowInComponent(1), 0);
    }

    TravelAgencyListViewController *list = search(form, QString());
    QVERIFY(list);
    QCOMPARE(list->title(), listTitle);
    const QList<StandInRequest> sent = rig_->requests(kC, kList);
    QCOMPARE(sent.size(), 1);
    // With no region chosen zone_id is still sent, with the value 0.
    QCOMPARE(sent.first().queryValue(QStringLiteral("zone_id")), QString::number(regionZone));
    // The form keeps its choice under the list.
    rig_->navigation().popViewControllerAnimated(false);
    QVERIFY(rig_->settle());
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), value);
}

// Tapping the region row brings up the two wheels; the first picks the region (the whole
// region again, row 0 of the second wheel), the second a city inside it.
void TstAgencyScreens::pickerWheels()
{
    TravelAgencySearchViewController *form = openForm(city(QStringLiteral("北京"), 110100, 110000, 1));
    ScreenTools::tapRow(form->searchView(), 0, 0);
    PickerInput *input = form->cityPickerCell()->inputAccessoryView();
    QVERIFY(input);
    // Waits for the final geometry as well as the shown flag, so that the wheel positions below
    // are taken from a picker that has stopped moving.
    QTRY_VERIFY(input->isShown() && input->geometry() == input->shownGeometry());
    ListPicker *picker = form->cityPickerCell()->pickerView();
    QCOMPARE(picker->numberOfComponents(), 2);
    QCOMPARE(picker->numberOfRowsInComponent(1), 2);  // the whole region and 北京

    // Both centres are taken once and used for the whole test, which needs the wheels to keep
    // their places while the rows in them change.
    const QPoint wheel0 = picker->componentRect(0).center();
    const QPoint wheel1 = picker->componentRect(1).center();
    // 120 is one notch of a mouse wheel; a negative value moves one row down. Here the second
    // wheel goes from row 0, the whole region, to row 1, the city 110100.
    UiTestTools::wheel(picker, wheel1, -120);
    QCOMPARE(form->selectCity()->zoneID, 110100);
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), QStringLiteral("北京 北京"));

    UiTestTools::wheel(picker, wheel0, -120);  // 天津
    QCOMPARE(form->selectAdminCity()->zoneID, 120000);
    // A new region drops the city chosen in the old one and puts the second wheel back on row 0.
    // Otherwise the form could send a city that lies outside the region it shows.
    QVERIFY(!form->selectCity());
    QCOMPARE(picker->selectedRowInComponent(1), 0);
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), QStringLiteral("天津"));
    // Twelve notches here and one more after the loop: 13 steps lead from 天津 to 山东.
    for (int i = 0; i < 12; ++i)  // on to 山东, 15 regions further
        UiTestTools::wheel(picker, wheel0, -120);
    UiTestTools::wheel(picker, wheel0, -120);
    QCOMPARE(form->selectAdminCity()->cityName, QStringLiteral("山东"));
    // The second wheel always has one row more than the region has cities, because row 0 stands
    // for the region itself.
    QCOMPARE(picker->numberOfRowsInComponent(1), form->selectAdminCity()->subCitys.size() + 1);
    UiTestTools::wheel(picker, wheel1, -120);
    UiTestTools::wheel(picker, wheel1, -120);
    // Row r of the second wheel is city r - 1: two notches from row 0 reach row 2, which is
    // subCitys.at(1).
    const CityInfoPtr second = form->selectAdminCity()->subCitys.at(1);
    QCOMPARE(form->selectCity(), second);
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), QStringLiteral("山东 ") + second->cityName);
    UiTestTools::wheel(picker, wheel1, 120);  // back to the whole region
    UiTestTools::wheel(picker, wheel1, 120);
    QVERIFY(!form->selectCity());
    QCOMPARE(form->cityPickerCell()->pickerInfo()->text(), QStringLiteral("山东"));

    QTest::mouseClick(input->doneButton(), Qt::LeftButton);
    QTRY_VERIFY(!input->isShown() && !input->isVisible());
    // The input is already put away, but the picker still takes the wheel event and its choice
    // still reaches the form: row 0 becomes row 1, so the search below must send the zone of
    // subCitys.at(0) and not that of the region.
    UiTestTools::wheel(picker, wheel1, -120);
    TravelAgencyListViewController *list = search(form, QString());
    QVERIFY(list);
    QCOMPARE(rig_->requests(kC, kList).first().queryValue(QStringLiteral("zone_id")),
             QString::number(form->selectAdminCity()->subCitys.at(0)->zoneID));
}

// The keyword goes as one escaped query value, after the zone and the page size, only when it
// is not empty; it never becomes an analytics label.
void TstAgencyScreens::addressSent_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("byReturnKey");
    // Names are listed in the order they are sent. An empty keyword leaves q out altogether, while
    // a single space is kept and sent, so the keyword is not trimmed first.
    QTest::newRow("none") << "" << QStringList{"c", "m", "zone_id", "perpage", "token"} << false;
    QTest::newRow("blank") << " " << QStringList{"c", "m", "zone_id", "perpage", "q", "token"} << true;
    // Each special character would do damage if sent raw: "&q=1" would add a second q, "#" would
    // end the query, "+" could be read as a space and "%20" would be decoded to one. The service
    // must get back exactly the text typed.
    QTest::newRow("reserved characters") << "晨曦&q=1#x+y%20" << QStringList{"c", "m", "zone_id", "perpage", "q", "token"}
                                         << true;
}

void TstAgencyScreens::addressSent()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, names);
    QFETCH(bool, byReturnKey);
    TravelAgencySearchViewController *form = openForm(city(QStringLiteral("北京"), 110100, 110000, 1));
    TravelAgencyListViewController *list = search(form, keyword, byReturnKey);
    QVERIFY(list);
    const QList<StandInRequest> sent = rig_->requests(kC, kList);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(ScreenTools::queryNames(sent.first()), names);
    // The departure city is 110100, but the untouched form stands on its region, so 110000 is
    // sent.
    QCOMPARE(sent.first().queryValue(QStringLiteral("zone_id")), QStringLiteral("110000"));
    QCOMPARE(sent.first().queryValue(QStringLiteral("perpage")), QStringLiteral("10"));
    if (!keyword.isEmpty())
        QCOMPARE(sent.first().queryValue(QStringLiteral("q")), keyword);
    // A search with a keyword records one event whose label is empty; a search without one records
    // no event at all. The two lists differ in length, not in text.
    QCOMPARE(ScreenTools::eventLabels(QStringLiteral("t_agency_search_key")),
             keyword.isEmpty() ? QStringList{} : QStringList{QString()});
}

// Beijing's region has 15 agencies: a first page of 10 with the footer, a pull-up appends the
// other 5 ("page" after the page size) and the footer goes.
void TstAgencyScreens::pagesAreAppended()
{
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110000, 0, 0), QStringLiteral("旅行社"));
    QVERIFY(list);
    QCOMPARE(rows(list), 10);
    QVERIFY(footerShown(list));
    auto *first = qobject_cast<TravelAgencyListViewCell *>(table(list)->cellForRowAtIndexPath({0, 0}));
    QVERIFY(first);
    QCOMPARE(first->tAgencyNameLabel()->text(), QStringLiteral("北京晨曦国际旅行社"));
    QCOMPARE(first->tAgencyContractNameLabel()->text(), QStringLiteral("联系人：梁敏"));
    QCOMPARE(first->tAgencyContractTelLabel()->text(), QStringLiteral("联系电话：010-53382606"));

    pullUp(list);
    QTRY_COMPARE(rows(list), 15);
    // Polled on its own, as the footer need not go in the same step in which the rows arrive.
    QTRY_VERIFY(!footerShown(list));
    const QList<StandInRequest> sent = rig_->requests(kC, kList);
    QCOMPARE(sent.size(), 2);
    // The first request carries no page at all; from page 2 on it stands between perpage and q,
    // and the keyword is sent again.
    QCOMPARE(ScreenTools::queryNames(sent.at(1)), (QStringList{"c", "m", "zone_id", "perpage", "page", "q", "token"}));
    QCOMPARE(sent.at(1).queryValue(QStringLiteral("page")), QStringLiteral("2"));
    // Index 10 is the first agency of the second page, so this shows that the page went in after
    // the ten rows already there.
    QCOMPARE(list->travelAgencyList().infoList.at(10).tAgencyName, QStringLiteral("北京海棠国际旅行社"));
    pullUp(list);  // nothing more to ask for
    // Waiting until all is quiet gives an unwanted third request time to show up before the count
    // is checked.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->requests(kC, kList).size(), 2);
}

// A next page of 30000 agencies goes in at once.
void TstAgencyScreens::hugeNextPageGoesInAtOnce()
{
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110000, 0, 0), QStringLiteral("旅行社"));
    QVERIFY(list);
    QCOMPARE(rows(list), 10);
    // Page 2 holds five agencies; grown to 30000 it repeats them 6000 times with new ids.
    rig_->service().setFault(kC, kList, StandInFault::longList(30000, "list", {QStringLiteral("id")}), 1);
    // The time is only printed; the test fails on time only through the 60 s limit below.
    QElapsedTimer timer;
    timer.start();
    pullUp(list);
    // Ends at the first count above 10, and the next check wants 30010 right away. Rows put in bit
    // by bit would be caught at a smaller number.
    QVERIFY(QTest::qWaitFor([list] { return rows(list) > 10; }, 60000));
    qInfo("30000-row agency page shown in %lld ms", timer.elapsed());
    QCOMPARE(rows(list), 10 + 30000);
    QCOMPARE(list->travelAgencyList().infoList.at(10).tAgencyName, QStringLiteral("北京海棠国际旅行社"));
}

// Three busy replies in a row are re-sent without a notice, each a new request with one token,
// under the progress overlay "努力加载中...".
void TstAgencyScreens::busyRepliesAreResent()
{
    // Three busy replies are the most the list takes on without giving up: the first request and
    // two re-sends fail, and the third re-send is answered.
    rig_->service().setFault(kC, kList, StandInFault::errorCode(103), 3);
    rig_->service().setFault(kC, QStringLiteral("*"), StandInFault::delay(1500), 1);  // the last re-send
    // Not made with openList(), which returns only once the progress overlay has gone; here its
    // text must be read while the list is still loading.
    auto *list = new TravelAgencyListViewController(city(QStringLiteral("北京"), 110100, 110000, 1), QString());
    rig_->push(list);
    // Looks through the whole window, as the overlay need not be inside the list's own view. It
    // gives an empty string while none is visible, so the QTRY_COMPARE below keeps polling.
    const auto progressText = [list] {
        for (ProgressHUD *hud : list->window()->findChildren<ProgressHUD *>())
            if (hud->isVisible())
                return hud->labelText();
        return QString();
    };
    QTRY_COMPARE(progressText(), QStringLiteral("努力加载中..."));
    QVERIFY(waitWithoutProgress(list));
    QTRY_COMPARE(rows(list), 10);
    const QList<StandInRequest> sent = rig_->requests(kC, kList);
    // One request and three re-sends.
    QCOMPARE(sent.size(), 4);
    for (const StandInRequest &r : sent) {
        // A re-send made by adding to the address already used would carry two tokens.
        QCOMPARE(r.count(QStringLiteral("token")), 1);
        QCOMPARE(ScreenTools::queryNames(r), (QStringList{"c", "m", "zone_id", "perpage", "token"}));
    }
    // The count is static, shared by all lists. A good answer must set it back to 0, or the next
    // list would start with fewer re-sends left.
    QCOMPARE(TravelAgencyListViewController::busyRetries(), 0);
    QVERIFY(!ScreenTools::noticeIn(list->view()));
}

// The fourth busy reply shows the notice and resets the shared count; "刷新" starts again
// with three re-sends.
void TstAgencyScreens::busyRunEndsInNotice()
{
    // One more than the list re-sends: the first request and all three re-sends get the busy code.
    rig_->service().setFault(kC, kList, StandInFault::errorCode(103), 4);
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110100, 110000, 1));
    QVERIFY(list);
    QTRY_VERIFY(ScreenTools::noticeIn(list->view()));
    QCOMPARE(rig_->requests(kC, kList).size(), 4);
    QCOMPARE(ScreenTools::noticeText(list->view()), QStringLiteral("服务器繁忙，请刷新重试"));
    QCOMPARE(ScreenTools::noticeButton(list->view()), QStringLiteral("刷新"));
    QCOMPARE(TravelAgencyListViewController::busyRetries(), 0);

    // 203 counts as busy just as 103 does. The tap makes one request and three re-sends, the last
    // of them answered, so the total goes from 4 to 8.
    rig_->service().setFault(kC, kList, StandInFault::errorCode(203), 3);
    ScreenTools::tap(ScreenTools::noticeIn(list->view())->button());
    QTRY_COMPARE(rows(list), 10);
    QCOMPARE(rig_->requests(kC, kList).size(), 8);
}

void TstAgencyScreens::firstPageOutcomes_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // A delay of 0 changes nothing in the reply. It lets the "no agency" row go through the same
    // setFault() call as the others.
    const StandInFault none = StandInFault::delay(0);
    QTest::newRow("no agency") << none << "没有这家" << "未找到符合条件的旅行社。" << "";
    // The number in brackets is the service's own code when it sent one, and a negative number
    // when the body could not be used: -7770 for an empty body, -7771 for text that is not JSON,
    // -1 for a JSON array at the root.
    QTest::newRow("service error") << StandInFault::errorCode(501) << "" << "旅行社列表数据解析失败(501)" << "刷新";
    QTest::newRow("empty body") << StandInFault::emptyBody() << "" << "旅行社列表数据解析失败(-7770)" << "刷新";
    QTest::newRow("not json") << StandInFault::notJson() << "" << "旅行社列表数据解析失败(-7771)" << "刷新";
    QTest::newRow("array root") << StandInFault::arrayRoot() << "" << "旅行社列表数据解析失败(-1)" << "刷新";
}

void TstAgencyScreens::firstPageOutcomes()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, keyword);
    QFETCH(QString, text);
    QFETCH(QString, button);
    // Set before the list is pushed, because the list asks for its first page on its own. It
    // applies to one request only, so the refresh further down gets a normal answer.
    rig_->service().setFault(kC, kList, fault, 1);
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110100, 110000, 1), keyword);
    QVERIFY(list);
    QTRY_VERIFY(ScreenTools::noticeIn(list->view()));
    QCOMPARE(ScreenTools::noticeText(list->view()), text);
    QCOMPARE(ScreenTools::noticeButton(list->view()), button);
    QCOMPARE(rows(list), 0);
    // An empty result is a final answer and offers no button, so there is nothing to tap and the
    // row ends here.
    if (button.isEmpty())
        return;
    ScreenTools::tap(ScreenTools::noticeIn(list->view())->button());
    QTRY_COMPARE(rows(list), 10);
    QVERIFY(!ScreenTools::noticeIn(list->view()));
    QVERIFY(footerShown(list));
}

void TstAgencyScreens::networkFailureOffersRefresh()
{
    rig_->service().setFault(kC, kList, StandInFault::closeConnection(), 1);
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110100, 110000, 1));
    QVERIFY(list);
    QTRY_VERIFY(ScreenTools::noticeIn(list->view()));
    QCOMPARE(ScreenTools::noticeIn(list->view())->status(), 2);
    QCOMPARE(ScreenTools::noticeButton(list->view()), QStringLiteral("刷新"));
    // The failure must be logged under this heading, and the line must not contain the request's
    // token.
    QVERIFY(std::any_of(TestContext::logLines().cbegin(), TestContext::logLines().cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("RequestFailed <TravelAgency List>")) && !l.contains(QStringLiteral("token="));
    }));
    ScreenTools::tap(ScreenTools::noticeIn(list->view())->button());
    QTRY_COMPARE(rows(list), 10);
}

// A next page that fails keeps the rows shown, gives a timed notice and leaves the footer usable.
void TstAgencyScreens::nextPageFailures_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("notice");
    QTest::newRow("busy") << StandInFault::errorCode(203) << "服务器繁忙，请稍后重试";
    QTest::newRow("error") << StandInFault::errorCode(501) << "更多旅行社列表数据解析失败(501)";
    QTest::newRow("network") << StandInFault::closeConnection() << "网络不给力哦，请稍后重试";
}

void TstAgencyScreens::nextPageFailures()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, notice);
    // The first page has to arrive unharmed, so the fault is set only after this.
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110000, 0, 0));
    QVERIFY(list);
    QCOMPARE(rows(list), 10);
    rig_->service().setFault(kC, kList, fault, 1);
    pullUp(list);
    QTRY_VERIFY(ScreenTools::notices().contains(notice));
    QCOMPARE(rows(list), 10);
    QVERIFY(footerShown(list));
    QVERIFY(!table(list)->reloading());
    const QList<StandInRequest> sent = rig_->requests(kC, kList);
    // Only the first page was answered without a fault. The fault is used up after one request, so
    // an automatic re-send would have gone through and made this 2: busy replies are re-sent for
    // the first page but not for later ones.
    QCOMPARE(std::count_if(sent.cbegin(), sent.cend(), [](const StandInRequest &r) { return r.fault.isEmpty(); }), 1);
    // The second pull brings the total to 15, so the failed try did not move the list on past page
    // 2.
    pullUp(list);
    QTRY_COMPARE(rows(list), 15);
}

void TstAgencyScreens::rowOpensDetail()
{
    TravelAgencyListViewController *list = openList(city(QStringLiteral("北京"), 110100, 110000, 1));
    QVERIFY(list);
    // The second row is tapped, so a list that always opened its first agency would fail the id
    // check below.
    ScreenTools::tapRow(table(list), 0, 1);
    auto *detail = rig_->waitForTop<TravelAgencyViewController>();
    QVERIFY(detail);
    QTRY_COMPARE(rig_->requests(kC, kShow).size(), 1);
    QCOMPARE(rig_->requests(kC, kShow).first().queryValue(QStringLiteral("lxs_id")),
             QString::number(list->travelAgencyList().infoList.at(1).tAgencyId));
    QVERIFY(waitWithoutProgress(detail));
    QCOMPARE(detail->title(), QStringLiteral("旅行社详情"));
    QCOMPARE(shownLines(detail).first(), QStringLiteral("北京揽月旅行社"));
}

// A screen that goes while its request runs hears nothing of it.
void TstAgencyScreens::leavingWhileLoading()
{
    rig_->service().setFault(kC, kList, StandInFault::delay(300), 1);
    // A QPointer turns null when the screen is destroyed, which lets the test see the deletion
    // without touching a dead object.
    QPointer<TravelAgencyListViewController> list = new TravelAgencyListViewController(city(QStringLiteral("北京"), 110100, 110000, 1), QString());
    rig_->push(list);
    QTRY_COMPARE(rig_->requests(kC, kList).size(), 1);  // asked, and answered only in 0.3 s
    rig_->navigation().popViewControllerAnimated(false);
    QTRY_VERIFY(!list);
    // Lets the delayed reply run its course after the screen has gone; a notice caused by it would
    // be there by the next line.
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(ScreenTools::notices().isEmpty());
}

// Rows only for the fields that are there (the number 0 counts as none); the two credential
// and contact group titles always stand; "简介" only with an introduction.
void TstAgencyScreens::detailFields_data()
{
    QTest::addColumn<int>("agency");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("callTitle");
    QTest::newRow("every field, certified")
        << 3001
        << QStringList{"北京晨曦国际旅行社", "[认证]", "资质验证", "---", "旅游许可证", "L-BJ-CJ02976", "法人代表", "赵艳",
                       "经营范围", "国内旅游、入境旅游、出境旅游", "联系方式", "---", "公司地址",
                       "北京市朝阳区建国路339号B座24层25室", "联系电话", "010-53382606", "传真", "010-25865167",
                       "网店地址", "http://lxs3001.example.com/", "邮箱", "service3001@example.com", "联系人", "梁敏",
                       "简介", "---",
                       "北京晨曦国际旅行社成立15年，专注北京出发的国内与出境旅游线路。\n门店地址：北京市朝阳区建国路339号B座24层25室。"
                       "线路均由资深导游带队，明码标价，欢迎来电咨询。"}
        << "01053382606";
    // The title of the call button does not come from the 联系电话 row: that row is missing here and
    // the button still has a number. In the next row the two even differ, 13800138000 against
    // 01064003103.
    QTest::newRow("not certified; no fax; licence and telephone 0")
        << 3102
        << QStringList{"北京远帆国际旅行社", "资质验证", "---", "法人代表", "孙悦", "经营范围", "国内旅游、入境旅游",
                       "联系方式", "---", "公司地址", "北京市东城区东直门内大街11号3层", "网店地址",
                       "http://lxs3102.example.com/", "邮箱", "service3102@example.com", "联系人", "陈静", "简介", "---",
                       "北京远帆国际旅行社专注北京出发的周边与国内旅游线路。\n节假日 照常营业，明码标价。"}
        << "01064003102";
    QTest::newRow("numbers as numbers; fax 0; no introduction")
        << 3103
        << QStringList{"北京长风旅行社", "[认证]", "资质验证", "---", "旅游许可证", "110108", "法人代表", "冯涛", "经营范围",
                       "国内旅游、入境旅游", "联系方式", "---", "公司地址", "北京市东城区东直门内大街12号4层", "联系电话",
                       "13800138000", "网店地址", "http://lxs3103.example.com/", "邮箱", "service3103@example.com",
                       "联系人", "杨帆"}
        << "01064003103";
    // The least a record can show: its name and the two group titles with their separators. The
    // call button then has an empty title.
    QTest::newRow("only a name") << 3104 << QStringList{"北京云游四海旅行社", "资质验证", "---", "联系方式", "---"} << "";
}

void TstAgencyScreens::detailFields()
{
    QFETCH(int, agency);
    QFETCH(QStringList, lines);
    QFETCH(QString, callTitle);
    TravelAgencyViewController *detail = openDetail(agency);
    QVERIFY(detail);
    QVERIFY(detail->contentView());
    QCOMPARE(shownLines(detail), lines);
    QCOMPARE(detail->telBtn()->title(), callTitle);
    // The record scrolls to its end plus 15.
    QWidget *content = detail->contentView()->contentView();
    // QRect::bottom() is top + height - 1, so 1 is added to get the edge: a label at y 100 with
    // height 20 gives 119 and ends at 120. The content must then be at least 135 high.
    int bottom = 0;
    for (QWidget *w : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    QVERIFY(content->height() >= bottom + 15);
    // The scrolling record and the call bar share the height of the view exactly, with no gap and
    // no overlap.
    QCOMPARE(detail->contentView()->height() + TravelAgencyViewController::kCallBarHeight, detail->view()->height());
}

// Markup in the introduction is shown as the text it stands for: no link, script or picture.
void TstAgencyScreens::detailIntroIsPlainText()
{
    TravelAgencyViewController *detail = openDetail(3106);
    QVERIFY(detail);
    // The introduction is the lowest text of the record, hence the last line.
    const QString intro = shownLines(detail).last();
    QCOMPARE(intro, QStringLiteral("来自链接的介绍 <b>不是粗体</b>"));
    // By default a QLabel decides for itself whether its text is rich text, and would draw the <b>
    // seen here as bold. The search covers nested labels too.
    for (QLabel *label : detail->contentView()->contentView()->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(std::none_of(rig_->service().requests().cbegin(), rig_->service().requests().cend(),
                         [](const StandInRequest &r) { return r.path.contains(QStringLiteral("evil")); }));
}

// Any reply code but 0 is final (no button); a transport failure offers "刷新".
void TstAgencyScreens::detailFailures()
{
    // The three details of this test are pushed one over the other on the same rig, so the request
    // counts below add up.
    TravelAgencyViewController *unknown = openDetail(9999);
    QVERIFY(unknown);
    QCOMPARE(ScreenTools::noticeIn(unknown->view())->status(), 10);
    QCOMPARE(ScreenTools::noticeText(unknown->view()), QStringLiteral("旅行社数据解析失败(204)"));
    QCOMPARE(ScreenTools::noticeButton(unknown->view()), QString());
    QVERIFY(!unknown->contentView());

    rig_->service().setFault(kC, kShow, StandInFault::errorCode(203), 1);
    TravelAgencyViewController *busy = openDetail(3001);
    QVERIFY(busy);
    QCOMPARE(ScreenTools::noticeText(busy->view()), QStringLiteral("旅行社数据解析失败(203)"));
    // One request for 9999 and one for 3001. The list re-sends after code 203, but the detail does
    // not.
    QCOMPARE(rig_->requests(kC, kShow).size(), 2);

    rig_->service().setFault(kC, kShow, StandInFault::closeConnection(), 1);
    TravelAgencyViewController *offline = openDetail(3001);
    QVERIFY(offline);
    QCOMPARE(ScreenTools::noticeIn(offline->view())->status(), 2);
    ScreenTools::tap(ScreenTools::noticeIn(offline->view())->button());
    // There is no content view until a record has arrived, so its appearance shows that the
    // refresh worked.
    QTRY_VERIFY(offline->contentView());
    QCOMPARE(shownLines(offline).first(), QStringLiteral("北京晨曦国际旅行社"));
}

// The sheet offers the number only when it can be dialled; choosing it opens "tel:".
void TstAgencyScreens::callSheet_data()
{
    QTest::addColumn<int>("agency");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("dialled");
    QTest::newRow("number") << 3001 << QStringList{"01053382606", "取消"} << "tel:01053382606";
    // An agency with a number that cannot be dialled and one without any number get the same
    // sheet, with only the cancel button.
    QTest::newRow("not a number") << 3105 << QStringList{"取消"} << "";
    QTest::newRow("no number") << 3104 << QStringList{"取消"} << "";
}

void TstAgencyScreens::callSheet()
{
    QFETCH(int, agency);
    QFETCH(QStringList, buttons);
    QFETCH(QString, dialled);
    TravelAgencyViewController *detail = openDetail(agency);
    QVERIFY(detail);
    ScreenTools::tap(detail->telBtn());
    QVERIFY(rig_->settle());
    ActionSheet *sheet = ScreenTools::shownSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("是否要拨打电话"));
    QCOMPARE(ScreenTools::buttonTitles(sheet), buttons);
    // Presses the number where there is one and 取消 otherwise, so the rows without a number also
    // check that cancelling opens nothing.
    QVERIFY(ScreenTools::pressButton(sheet, buttons.first()));
    QVERIFY(rig_->settle());
    QCOMPARE(rig_->opened(), dialled.isEmpty() ? QStringList{} : QStringList{dialled});
    // The event is recorded only when a call is made, and its label is a fixed text, not the
    // number dialled.
    QCOMPARE(ScreenTools::eventLabels(QStringLiteral("call_travel_agency")),
             dialled.isEmpty() ? QStringList{} : QStringList{QStringLiteral("旅行社页面")});
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstAgencyScreens)
#include "tst_agency_screens.moc"
