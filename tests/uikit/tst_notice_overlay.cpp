// The notice overlay over a screen's table: what each status shows, the refresh button heard
// by the screen, status 0 bringing the content back, one overlay per place view.
#include "KitTestTools.h"
#include "support/TestContext.h"

#include "platform/AppContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "uikit/KitResources.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {
// A list screen as the program's screens use the overlay: its table is the place view; the
// refresh button makes it "request" again, which here answers at once with a chosen status.
class ListScreen final : public ViewController, public UIContentViewMgrDelegate {
public:
    // Counted, not just flagged, because the tests compare exact totals: a missing call and a
    // doubled one both show up.
    void contentViewMgrUpdateView() override { ++contentShown; }
    void contentViewButtonPressed(QAbstractButton *button) override
    {
        // Recorded before the retry below, since that call may take away the overlay that owns
        // this button. After such a retry the stored pointer can only be counted or compared, not
        // followed.
        pressed << button;
        // The test is for 0 and above because 0 is a real answer, the one that brings the content
        // back. The default of -1 records the press and leaves the overlay alone.
        if (answerOnRetry >= 0)
            UIContentViewMgr::updateContentViewWith(NoticeStatus(answerOnRetry), this, table);
    }
    // Null until viewDidLoad has run. It is a child of view(), so a test that deletes it early
    // must set it back to null.
    TableView *table = nullptr;
    int contentShown = 0;
    QList<QAbstractButton *> pressed;
    int answerOnRetry = -1;

protected:
    void viewDidLoad() override { table = new TableView(TableView::Style::Plain, view()); table->setGeometry(view()->rect()); }
};

const QString kNoNetwork = QStringLiteral("无可用网络连接，请检查后重试。");
}

// QtTest runs init and cleanup around every test and every data row, so the counters and the list
// of presses start fresh each time and no overlay has to be removed by hand.
class TestNoticeOverlay final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitTestTools::prepareKit(); }
    void init()
    {
        context_ = std::make_unique<TestContext>();
        window_ = std::make_unique<PhoneWindow>();
        // Plain pointer that the class does not delete itself. The tests use screen_->table
        // straight away, so the view has to be loaded by the time init ends.
        screen_ = new ListScreen;
        window_->setRootViewController(screen_);
        window_->show();
        // The tests send mouse clicks, check isVisible and grab pixels, so the window has to be on
        // screen first. When this check fails, QtTest skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { KitTestTools::endCase(window_, context_); }

    // A null info asks for the status's default text, while an empty but non-null one counts as
    // given: status 5 with QString() shows its own sentence, with QStringLiteral("") it shows
    // nothing. The button text differs here: for status 4 an empty string still leaves the default
    // refresh title.
    void statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");  // empty: no button
        const QString warning = QStringLiteral("icon_warning"), empty = QStringLiteral("icon_empty");
        const QString refresh = QStringLiteral("刷新");
        QTest::newRow("1 unknown error") << 1 << QString() << QString() << true << warning
                                         << QStringLiteral("额哦，出现未知错误。") << QString();
        QTest::newRow("2 online, no text") << 2 << QString() << QString() << true << warning
                                           << QStringLiteral("网络不给力哦，请稍后重试。") << refresh;
        QTest::newRow("2 online, text") << 2 << QStringLiteral("请求超时") << QString() << true << warning
                                        << QStringLiteral("请求超时") << refresh;
        // Same input as the row before except for the connection. Offline, the given text loses to
        // kNoNetwork, while online it is shown as it stands.
        QTest::newRow("2 offline ignores the text") << 2 << QStringLiteral("请求超时") << QString() << false << warning
                                                    << kNoNetwork << refresh;
        QTest::newRow("3 with a button text") << 3 << QString() << QStringLiteral("重试") << true << empty
                                              << QStringLiteral("抱歉，没有找到符合条件的线路，试试其他条件吧。")
                                              << QStringLiteral("重试");
        QTest::newRow("4 empty button text keeps refresh") << 4 << QString() << QStringLiteral("") << true << warning
                                                           << QStringLiteral("线路数据加载失败，请刷新重试。") << refresh;
        QTest::newRow("5 expired route") << 5 << QString() << QString() << true << warning
                                         << QStringLiteral("请求的线路已过期。") << QString();
        QTest::newRow("6 route failure") << 6 << QString() << QString() << true << warning
                                         << QStringLiteral("线路数据加载失败，请刷新重试。") << refresh;
        QTest::newRow("7 no agency") << 7 << QString() << QString() << true << empty
                                     << QStringLiteral("未找到符合条件的旅行社。") << QString();
        QTest::newRow("8 agencies failed") << 8 << QString() << QString() << true << warning
                                           << QStringLiteral("旅行社数据加载失败，请刷新重试。") << refresh;
        QTest::newRow("9 agency not shown") << 9 << QString() << QString() << true << warning
                                            << QStringLiteral("所请求的旅行社信息无法显示。") << QString();
        // Unlike status 8, this one expects no button, although its sentence also speaks of
        // refreshing.
        QTest::newRow("10 agency failed, no button") << 10 << QString() << QString() << true << warning
                                                     << QStringLiteral("旅行社信息加载失败，请刷新重试。") << QString();
        QTest::newRow("11 no orders") << 11 << QString() << QString() << true << empty
                                      << QStringLiteral("您还没有任何订单记录。") << QString();
        QTest::newRow("12 no favourites, given text") << 12 << QStringLiteral("登录后查看收藏") << QString() << true
                                                      << empty << QStringLiteral("登录后查看收藏") << QString();
        // Both texts are given, so the picture is the part that shows the fallback to status 1.
        QTest::newRow("13 as status 1, text and button") << 13 << QStringLiteral("出错了") << QStringLiteral("再试")
                                                         << true << warning << QStringLiteral("出错了")
                                                         << QStringLiteral("再试");
        QTest::newRow("given empty text replaces the default") << 5 << QStringLiteral("") << QString() << true
                                                               << warning << QString() << QString();
        // The expected string keeps its tags. Reading text() back would give the same string even
        // from a label that renders markup, so the row depends on the textFormat check in
        // statuses().
        QTest::newRow("text that looks like markup stays text") << 1 << QStringLiteral("<b>粗</b>") << QString()
                                                                << true << warning << QStringLiteral("<b>粗</b>")
                                                                << QString();
    }
    void statuses()
    {
        QFETCH(int, status);
        QFETCH(QString, info);
        QFETCH(QString, buttonText);
        QFETCH(bool, online);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QFETCH(QString, button);
        // Has to come before the update, because the wording for status 2 is chosen from the
        // connection state during that call.
        AppContext::instance().reachability().setForced(online);

        UIContentViewMgr::updateContentViewWith(NoticeStatus(status), screen_, screen_->table, info, buttonText);
        UINoticeView *view = UINoticeViewMgr::findNoticeView(screen_->table);
        // On failure QVERIFY returns from the function, so the lines below can use the pointer
        // without testing it.
        QVERIFY(view);
        QCOMPARE(view->pictureName(), picture);
        QCOMPARE(view->pictureView()->image(), Images::named(picture));
        QCOMPARE(view->textLabel()->text(), text);
        QCOMPARE(view->textLabel()->textFormat(), Qt::PlainText);
        // A missing button is read as a null string, which compares equal to the empty string in
        // the column.
        QCOMPARE(view->button() ? view->button()->title() : QString(), button);
        // A status other than 0 must not tell the screen to show its content.
        QCOMPARE(screen_->contentShown, 0);
    }

    // Stacked from the picture down, centred on the screen's width.
    void layout()
    {
        // A status with a refresh button is needed here, since the geometry of all three parts is
        // read below.
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, screen_, screen_->table);
        UINoticeView *view = UINoticeViewMgr::Instance().noticeView();
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), screen_->table);
        // Qt paints sibling widgets in the order of the children list, so being last means lying
        // on top of the table's other children.
        QCOMPARE(screen_->table->children().last(), view);
        // The overlay is at least 400 high and grows with the table: a table 460 high gives 460,
        // one 300 high still gives 400.
        QCOMPARE(view->geometry(), QRect(0, 0, 320, std::max(400, screen_->table->height())));
        const QRect picture = view->pictureView()->geometry();
        const QRect label = view->textLabel()->geometry();
        const QRect button = view->button()->geometry();
        // Measured in device-independent pixels, so an image of 120 pixels at ratio 2 must take up
        // 60.
        QCOMPARE(picture.size(), Images::named(QStringLiteral("icon_warning")).deviceIndependentSize().toSize());
        QCOMPARE(picture.top(), 65);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 15. A picture 60 high from 65 ends at row 124, so the label starts at 140.
        QCOMPARE(label.top(), picture.bottom() + 1 + 15);
        QVERIFY(label.width() <= 240);
        QCOMPARE(button.top(), label.bottom() + 1 + 50);
        QCOMPARE(button.size(), QSize(130, 34));
        // 160 is half of the width of 320. The tolerance of 1 is for integer rounding: the button,
        // 130 wide at x = 95, ends at 224, and its centre comes out as 159.
        for (const QRect &r : {picture, label, button})
            QVERIFY2(qAbs(r.center().x() - 160) <= 1, qPrintable(QString::number(r.center().x())));
    }

    // Content left under the overlay (stored rows) shows neither through it nor below it.
    void coversWhatLiesUnder()
    {
        auto *rows = new QWidget(screen_->table);
        rows->setGeometry(screen_->table->rect());
        rows->setAutoFillBackground(true);
        QPalette red = rows->palette();
        red.setColor(QPalette::Window, Qt::red);
        rows->setPalette(red);
        // A child added to a parent that is already visible stays hidden until it is shown.
        rows->show();
        // Proves that the red can be seen at first. Without this the zero below would also pass if
        // the rows had never been painted.
        QVERIFY(KitTestTools::countPixels(screen_->table->grab().toImage(), Qt::red) > 0);
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, screen_, screen_->table);
        QCOMPARE(KitTestTools::countPixels(screen_->table->grab().toImage(), Qt::red), 0);
    }

    void refreshButtonReachesTheScreen()
    {
        AppContext::instance().reachability().setForced(true);
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, screen_, screen_->table);
        Button *refresh = UINoticeViewMgr::findNoticeView(screen_->table)->button();
        QVERIFY(refresh && refresh->isVisible());
        QTest::mouseClick(refresh, Qt::LeftButton);
        // Comparing the whole list checks two things at once: exactly one press arrived, and it
        // carried the overlay's own button.
        QCOMPARE(screen_->pressed, QList<QAbstractButton *>{refresh});
    }

    // The screen's retry answers at once, from inside the button's click: the overlay that
    // owns the button goes away under it.
    void retryReplacingTheOverlayFromItsOwnButton_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("data arrived") << 0;
        QTest::newRow("failed again") << 4;
    }
    void retryReplacingTheOverlayFromItsOwnButton()
    {
        QFETCH(int, answer);
        screen_->answerOnRetry = answer;
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, screen_, screen_->table);
        // A QPointer turns null when its object is destroyed, so the old overlay can be told from
        // a new one even if both were to get the same address.
        QPointer<UINoticeView> first = UINoticeViewMgr::findNoticeView(screen_->table);
        QTest::mouseClick(first->button(), Qt::LeftButton);
        // Objects released with deleteLater wait for the event loop, which this test does not
        // return to. Sending the pending deletions here makes the check on the next line
        // meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(screen_->pressed.size(), 1);
        UINoticeView *now = UINoticeViewMgr::findNoticeView(screen_->table);
        // Answer 0 leaves no overlay and one call to show the content; answer 4 leaves a new
        // overlay and no such call.
        QCOMPARE(now != nullptr, answer != 0);
        QCOMPARE(screen_->contentShown, answer == 0 ? 1 : 0);
    }

    void statusZeroRemovesAndShowsContent()
    {
        // Without an overlay the screen is still told to show its content.
        UIContentViewMgr::updateContentViewWith(NoticeNone, screen_, screen_->table, QStringLiteral("ignored"));
        QCOMPARE(screen_->contentShown, 1);
        QVERIFY(!UINoticeViewMgr::findNoticeView(screen_->table));

        UIContentViewMgr::updateContentViewWith(NoticeNoRoutes, screen_, screen_->table);
        QVERIFY(UINoticeViewMgr::findNoticeView(screen_->table));
        UIContentViewMgr::updateContentViewWith(NoticeNone, screen_, screen_->table);
        // No pending deletions are sent before these two checks, so both lookups must have
        // forgotten the overlay by the time the update returns.
        QVERIFY(!UINoticeViewMgr::findNoticeView(screen_->table));
        QVERIFY(!UINoticeViewMgr::Instance().noticeView());
        // One from the first update and one from the last; the notice in between added nothing.
        QCOMPARE(screen_->contentShown, 2);

        UIContentViewMgr::updateContentViewWith(NoticeNone, nullptr, screen_->table);  // no delegate: just removes
        QCOMPARE(screen_->contentShown, 2);
    }

    void onePlaceViewHoldsOneOverlay()
    {
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, screen_, screen_->table);
        UIContentViewMgr::updateContentViewWith(NoticeNoOrders, screen_, screen_->table);
        // Clears out a replaced overlay that may still await deletion, as findChildren would count
        // it too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto overlays = screen_->table->findChildren<UINoticeView *>();
        QCOMPARE(overlays.size(), 1);
        QCOMPARE(overlays.first()->status(), NoticeNoOrders);
        QCOMPARE(UINoticeViewMgr::Instance().noticeView(), overlays.first());

        // Another place view keeps its own overlay.
        auto *other = new QWidget(screen_->view());
        // This widget is a sibling of the table, not a child of it, so the two recursive searches
        // below cannot find each other's overlay.
        UIContentViewMgr::updateContentViewWith(NoticeNoAgencies, screen_, other);
        QCOMPARE(screen_->table->findChildren<UINoticeView *>().size(), 1);
        QCOMPARE(other->findChildren<UINoticeView *>().size(), 1);
    }

    void overlayGoesWithItsPlaceView()
    {
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, screen_, screen_->table);
        QPointer<UINoticeView> view = UINoticeViewMgr::Instance().noticeView();
        // Deleting a widget deletes its children at once, so the overlay is gone without any
        // events being sent.
        delete screen_->table;
        screen_->table = nullptr;
        QVERIFY(!view);
        // The manager must not go on handing out the overlay that was destroyed along with its
        // parent.
        QVERIFY(!UINoticeViewMgr::Instance().noticeView());
        UIContentViewMgr::updateContentViewWith(NoticeNone, screen_, nullptr);  // no place view: only the delegate
        QCOMPARE(screen_->contentShown, 1);
    }

private:
    // Members are destroyed in reverse order, so declaring the context before the window makes it
    // outlive the window if both are still set when the test object goes.
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<PhoneWindow> window_;
    ListScreen *screen_ = nullptr;
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestNoticeOverlay)
#include "tst_notice_overlay.moc"
