// Alerts, action sheets, the progress overlay and timed notices, driven through their widgets
// in a phone-sized window.
#include "core/AlertViewHelper.h"
#include "core/NoticeRecorder.h"
#include "core/ProgressHUDHelper.h"
#include "platform/AppContext.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/ProgressHUD.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// One press as the delegate was told of it. The default index of -1 matches no button, so an entry
// left unfilled cannot pass for a press of button 0.
struct Press {
    int tag = 0;
    int index = -1;
};

// Keeps the alert's tag instead of its pointer, because the alert is destroyed soon after a press.
// stillListed starts true, so a test that expects false also fails when the callback never ran.
class AlertRecorder final : public AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override
    {
        presses.append({alertView->tag(), buttonIndex});
        // Sampled inside the callback: an alert has to leave visibleAlerts() before its delegate
        // hears of the press, not afterwards.
        stillListed = AlertView::visibleAlerts().contains(alertView);
    }
    QList<Press> presses;
    bool stillListed = true;
};

// Both callbacks append to one list, so comparing that list checks their order as well as their
// arguments.
class SheetRecorder final : public ActionSheetDelegate {
public:
    void actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex) override
    {
        calls << QStringLiteral("clicked %1 tag %2").arg(buttonIndex).arg(sheet->tag());
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet *sheet, int buttonIndex) override
    {
        calls << QStringLiteral("dismissed %1 tag %2").arg(buttonIndex).arg(sheet->tag());
    }
    QStringList calls;
};

// The program's window: a phone-sized top-level widget with one button near its top, where
// no alert card or sheet covers it.
struct PhoneWindow {
    // Registers the window before showing it, since alerts and notices are given no parent and
    // look to OverlayHost for one. Clicks are sent to windowHandle(), which exists only once the
    // window has been shown, hence the wait for exposure.
    PhoneWindow()
    {
        window.resize(320, 480);
        button = new QPushButton(QStringLiteral("下面的按钮"), &window);
        button->setGeometry(10, 30, 120, 40);
        OverlayHost::setWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Runs before the window member is destroyed, so OverlayHost is not left holding a pointer to
    // a dead widget.
    ~PhoneWindow() { OverlayHost::setWindow(nullptr); }

    // A click that goes through the window system, so it lands on whatever is on top there.
    void clickAt(QPoint pos) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos); }
    // The button is a direct child of the window, so its geometry is already in window
    // coordinates: 10, 30, 120 x 40 gives a click at (69, 49).
    void clickButtonUnderneath() { clickAt(button->geometry().center()); }

    QWidget window;
    // Owned by window as its child; never deleted here.
    QPushButton *button = nullptr;
};

// Finds a button by its exact title, spaces included, and skips hidden ones. The result is null
// when none matches.
QPushButton *buttonTitled(QWidget *in, const QString &title)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == title && b->isVisible())
            return b;
    return nullptr;
}

// Leaves out labels without text, so an alert that has no title yields its message alone.
// Visibility is not checked.
QStringList labelTexts(QWidget *in)
{
    QStringList out;
    for (QLabel *l : in->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

// The search is recursive: asked of the window, it also finds overlays that sit inside nested
// views.
QList<ProgressHUD *> hudsIn(QWidget *w) { return w->findChildren<ProgressHUD *>(); }

}

class TstOverlays : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so no row starts with the
    // context of the one before.
    void init() { ctx_ = std::make_unique<TestContext>(); }
    void cleanup()
    {
        // The test's own PhoneWindow is already gone at this point, possibly with an overlay still
        // in it, so hideHUD() has to cope with an overlay that died with its view.
        ProgressHUDHelper::hideHUD();
        ctx_.reset();
    }

    // Qt Test pairs a _data slot with the test of the same name and runs that test once per row.
    // Renaming one without the other breaks the pairing.
    void alertReportsThePressedButton_data();
    void alertReportsThePressedButton();
    void alertCoversTheWindowAndShowsPlainText();
    void alertOutlivingItsDelegateCallsNobody();
    void actionSheetIndexes_data();
    void actionSheetIndexes();
    void standardAlerts();

    void hudTextRule_data();
    void hudTextRule();
    void progressOverlayBlocksTouchesUntilHidden();
    void showingTheOverlayAgainReplacesIt();
    void noticeIsRecordedLetsTouchesThroughAndHidesAfterItsDuration();
    void noticesHideEachAfterItsOwnDelay();
    void netErrorFollowsReachability_data();
    void netErrorFollowsReachability();

private:
    std::unique_ptr<TestContext> ctx_;
};

// Buttons are numbered with cancel first. With cancel plus A and B, pressing B reports 2; with no
// cancel title, nothing takes slot 0 and A reports 0.
void TstOverlays::alertReportsThePressedButton_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("index");

    const QStringList update{QStringLiteral("下载")};
    QTest::newRow("cancel of two") << QStringLiteral("取消") << update << QStringLiteral("取消") << 0;
    QTest::newRow("other of two") << QStringLiteral("取消") << update << QStringLiteral("下载") << 1;
    QTest::newRow("third of three") << QStringLiteral("取消") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                    << QStringLiteral("B") << 2;
    QTest::newRow("no cancel button") << QString() << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                      << QStringLiteral("A") << 0;
}

void TstOverlays::alertReportsThePressedButton()
{
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QString, press);
    QFETCH(int, index);
    PhoneWindow phone;
    AlertRecorder delegate;

    // The test never deletes the alert. Once shown it is a child of the window, and pressing a
    // button makes it go away by itself.
    auto *alert = new AlertView(QStringLiteral("发现新版本"), QStringLiteral("更新说明"), &delegate, cancel, others);
    alert->setTag(7);
    alert->show();  // returns at once: nothing is pressed yet
    QVERIFY(delegate.presses.isEmpty());
    QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{alert});
    QCOMPARE(alert->parentWidget(), &phone.window);

    // Becomes null when the alert is destroyed, which the last line waits for.
    QPointer<AlertView> watch(alert);
    QPushButton *button = buttonTitled(alert, press);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(delegate.presses.size(), 1);
    QCOMPARE(delegate.presses.at(0).tag, 7);
    QCOMPARE(delegate.presses.at(0).index, index);
    // The alert can still be asked right after the click because its destruction waits for the
    // event loop. Keep such reads ahead of the QTRY_VERIFY below, which runs that loop.
    QCOMPARE(alert->buttonTitleAtIndex(index), press);
    QVERIFY(!delegate.stillListed);
    QVERIFY(AlertView::visibleAlerts().isEmpty());
    QTRY_VERIFY(watch.isNull());  // the window let go of it
}

void TstOverlays::alertCoversTheWindowAndShowsPlainText()
{
    PhoneWindow phone;
    QSignalSpy underneath(phone.button, &QPushButton::clicked);
    // The texts carry markup on purpose, to show that tags are displayed as typed. The null
    // delegate also makes the later press one that nobody is told about.
    auto *alert = new AlertView(QStringLiteral("<b>标题</b>"), QStringLiteral("<i>消息</i>"), nullptr,
                                QStringLiteral("我知道了"));
    alert->show();
    QCOMPARE(alert->geometry(), phone.window.rect());

    phone.clickButtonUnderneath();
    QCOMPARE(underneath.count(), 0);

    // text() returns the source string even when a label renders it as rich text, so the format
    // has to be checked separately from the strings.
    for (QLabel *l : alert->findChildren<QLabel *>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(labelTexts(alert), (QStringList{QStringLiteral("<b>标题</b>"), QStringLiteral("<i>消息</i>")}));

    phone.window.resize(320, 568);  // the cover follows the window
    // No event loop turn lies between the resize and this check, so the cover has to follow within
    // the resize itself.
    QCOMPARE(alert->geometry(), phone.window.rect());

    QTest::mouseClick(buttonTitled(alert, QStringLiteral("我知道了")), Qt::LeftButton);
    // The same click that was swallowed before now arrives, which shows both that the alert
    // stopped covering the window and that the earlier zero was not a click gone astray.
    phone.clickButtonUnderneath();
    QCOMPARE(underneath.count(), 1);
}

void TstOverlays::alertOutlivingItsDelegateCallsNobody()
{
    PhoneWindow phone;
    // Held by a unique_ptr so that it can be destroyed while the alert is still open.
    auto delegate = std::make_unique<AlertRecorder>();
    auto *alert = new AlertView(QStringLiteral("评分"), QString(), delegate.get(), QStringLiteral("取消"),
                                {QStringLiteral("好的")});
    alert->show();
    delegate.reset();  // the screen went away first
    // Nothing here detaches the delegate; the alert has to notice its end by itself.
    QVERIFY(!alert->delegate());
    // A press with no receiver must still close the alert, without calling through the old
    // pointer.
    QTest::mouseClick(buttonTitled(alert, QStringLiteral("好的")), Qt::LeftButton);
    QVERIFY(AlertView::visibleAlerts().isEmpty());
}

// Sheet buttons are numbered destructive first, then the others, with cancel last. Three share
// targets therefore put cancel at 3, a lone destructive button puts it at 1, and a sheet with
// nothing else has it at 0.
void TstOverlays::actionSheetIndexes_data()
{
    QTest::addColumn<QString>("destructive");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("cancelIndex");

    const QStringList share{QStringLiteral("新浪微博"), QStringLiteral("微信好友"), QStringLiteral("微信朋友圈")};
    QTest::newRow("share: first") << QString() << share << QStringLiteral("新浪微博") << 0 << 3;
    QTest::newRow("share: moments") << QString() << share << QStringLiteral("微信朋友圈") << 2 << 3;
    QTest::newRow("share: cancel") << QString() << share << QStringLiteral("取消") << 3 << 3;
    // The spaces around the number must survive, because the button is looked up by its exact
    // title.
    QTest::newRow("call: number") << QStringLiteral(" 010-12345678 ") << QStringList() << QStringLiteral(" 010-12345678 ")
                                  << 0 << 1;
    QTest::newRow("call: cancel") << QStringLiteral("4006") << QStringList() << QStringLiteral("取消") << 1 << 1;
    QTest::newRow("only cancel") << QString() << QStringList() << QStringLiteral("取消") << 0 << 0;
}

void TstOverlays::actionSheetIndexes()
{
    QFETCH(QString, destructive);
    QFETCH(QStringList, others);
    QFETCH(QString, press);
    QFETCH(int, index);
    QFETCH(int, cancelIndex);
    PhoneWindow phone;
    SheetRecorder delegate;
    QSignalSpy underneath(phone.button, &QPushButton::clicked);

    auto *sheet = new ActionSheet(QStringLiteral("分享到"), &delegate, QStringLiteral("取消"), destructive, others);
    sheet->setTag(2);
    // The numbering is settled on construction, before the sheet is shown.
    QCOMPARE(sheet->cancelButtonIndex(), cancelIndex);
    sheet->showInView(phone.button);  // any view of the window
    QCOMPARE(sheet->parentWidget(), &phone.window);
    QCOMPARE(ActionSheet::visibleSheets(), QList<ActionSheet *>{sheet});
    QVERIFY(labelTexts(sheet).contains(QStringLiteral("分享到")));

    phone.clickButtonUnderneath();  // dimmed: nothing under the sheet takes the touch
    QCOMPARE(underneath.count(), 0);
    // Touching the dimmed area is no answer either: the delegate hears nothing and the sheet stays
    // open for the press below.
    QVERIFY(delegate.calls.isEmpty());

    QPushButton *button = buttonTitled(sheet, press);
    QVERIFY(button);
    QVERIFY(button->geometry().bottom() <= phone.window.height());
    QTest::mouseClick(button, Qt::LeftButton);
    // The click is reported before the dismissal, both with the same index. The second entry's
    // index reads 3 and 3 for a pressed cancel button in the share rows; "tag 2" is the tag set
    // above.
    QCOMPARE(delegate.calls, (QStringList{QStringLiteral("clicked %1 tag 2").arg(index),
                                          QStringLiteral("dismissed %1 tag 2").arg(index)}));
    QVERIFY(ActionSheet::visibleSheets().isEmpty());
    phone.clickButtonUnderneath();
    QCOMPARE(underneath.count(), 1);
}

void TstOverlays::standardAlerts()
{
    PhoneWindow phone;
    AlertViewHelper::alertNetUnAvailable();
    AlertViewHelper::alertErrorText(QStringLiteral("未知返回值: {}"), QString());
    // A copy, oldest first, so positions 0 and 1 keep their meaning while the live list shrinks
    // below.
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    QCOMPARE(alerts.size(), 2);
    QCOMPARE(alerts.at(0)->title(), QStringLiteral("网络不可用"));
    QCOMPARE(alerts.at(0)->message(), QStringLiteral("请连接到移动网或WIFI"));
    // The empty title must produce no text line, and the braces in the message must come through
    // untouched.
    QCOMPARE(labelTexts(alerts.at(1)), QStringList{QStringLiteral("未知返回值: {}")});  // no title line
    for (AlertView *a : alerts) {
        QCOMPARE(a->numberOfButtons(), 1);
        QCOMPARE(a->buttonTitleAtIndex(0), QStringLiteral("我知道了"));
    }
    // The newest is on top; each button only closes its own alert.
    QTest::mouseClick(buttonTitled(alerts.at(1), QStringLiteral("我知道了")), Qt::LeftButton);
    // Closing the newest leaves the older alert listed and usable.
    QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{alerts.at(0)});
    QTest::mouseClick(buttonTitled(alerts.at(0), QStringLiteral("我知道了")), Qt::LeftButton);
    QVERIFY(AlertView::visibleAlerts().isEmpty());
}

// Pins the boundary between the two text lines: up to 12 characters go to the label, and from 13
// on the whole text moves to the details line with the label left empty.
void TstOverlays::hudTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("details");
    const QString twelve = QStringLiteral("一二三四五六七八九十一二");
    const QString thirteen = twelve + QStringLiteral("三");
    QTest::newRow("12 characters") << twelve << twelve << QString();
    QTest::newRow("13 characters") << thirteen << QString() << thirteen;
    QTest::newRow("no text") << QString() << QString() << QString();
}

void TstOverlays::hudTextRule()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QString, details);
    PhoneWindow phone;

    // Built directly, with no parent and never shown, to check that the constructor applies the
    // same text rule as showHUDAddedTo().
    ProgressHUD framed(QRect(0, 0, 320, 460), text);
    QCOMPARE(framed.labelText(), label);
    QCOMPARE(framed.detailsLabelText(), details);

    // The window owns this one and destroys it at the end of the test.
    ProgressHUD *shown = ProgressHUD::showHUDAddedTo(&phone.window, false, text);
    QCOMPARE(shown->parentWidget(), &phone.window);
    QCOMPARE(shown->geometry(), phone.window.rect());
    QCOMPARE(shown->labelText(), label);
    QCOMPARE(shown->detailsLabelText(), details);
    // Exactly one text line is filled, or none for an empty text, so the same string is never
    // shown twice.
    QCOMPARE(labelTexts(shown), text.isEmpty() ? QStringList() : QStringList{text});
    for (QLabel *l : shown->findChildren<QLabel *>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TstOverlays::progressOverlayBlocksTouchesUntilHidden()
{
    PhoneWindow phone;
    QSignalSpy underneath(phone.button, &QPushButton::clicked);

    ProgressHUDHelper::hideHUD();  // none shown: nothing happens
    QVERIFY(hudsIn(&phone.window).isEmpty());

    // With no text given the helper falls back to its own, which at 6 characters fits the label
    // line.
    ProgressHUDHelper::showHUDViewForView(&phone.window);
    const QList<ProgressHUD *> huds = hudsIn(&phone.window);
    QCOMPARE(huds.size(), 1);
    QCOMPARE(huds.at(0)->mode(), ProgressHUD::Mode::Indeterminate);
    QCOMPARE(huds.at(0)->labelText(), QStringLiteral("加载中..."));
    QVERIFY(huds.at(0)->isVisible());

    phone.clickButtonUnderneath();
    QCOMPARE(underneath.count(), 0);

    ProgressHUDHelper::hideHUD();
    // Hiding takes effect at once, with no wait, unlike a notice that fades. The pointers in huds
    // must not be used from here on.
    QVERIFY(hudsIn(&phone.window).isEmpty());
    phone.clickButtonUnderneath();
    QCOMPARE(underneath.count(), 1);
    ProgressHUDHelper::hideHUD();  // again: nothing to hide
}

// The helper keeps one progress overlay at a time, across all views: showing it in another view
// removes it from the first.
void TstOverlays::showingTheOverlayAgainReplacesIt()
{
    PhoneWindow phone;
    // Two views stacked to fill the window, 200 + 280 = 480 high.
    auto *first = new QWidget(&phone.window);
    first->setGeometry(0, 0, 320, 200);
    auto *second = new QWidget(&phone.window);
    second->setGeometry(0, 200, 320, 280);
    first->show();
    second->show();

    ProgressHUDHelper::showHUDViewForView(first, QStringLiteral("正在检查更新..."));
    ProgressHUDHelper::showHUDViewForView(second, QStringLiteral("正在提交反馈..."));
    QCOMPARE(hudsIn(first).size(), 0);
    const QList<ProgressHUD *> huds = hudsIn(&phone.window);
    QCOMPARE(huds.size(), 1);
    QCOMPARE(huds.at(0)->parentWidget(), second);
    // An overlay's geometry is relative to its view, so it starts at (0, 0) even though second
    // itself lies at y = 200.
    QCOMPARE(huds.at(0)->geometry(), second->rect());
    QCOMPARE(huds.at(0)->labelText(), QStringLiteral("正在提交反馈..."));

    // Deleting the view destroys the overlay as its child, so the hideHUD() that follows must find
    // nothing to touch instead of using a stale pointer.
    delete second;  // its view went first
    ProgressHUDHelper::hideHUD();
    QVERIFY(hudsIn(&phone.window).isEmpty());
}

void TstOverlays::noticeIsRecordedLetsTouchesThroughAndHidesAfterItsDuration()
{
    PhoneWindow phone;
    QSignalSpy underneath(phone.button, &QPushButton::clicked);

    ProgressHUDHelper::showNotice(QStringLiteral("分享成功"), 0.5);
    // The whole list is compared, so the recorder has to start empty for each test.
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("分享成功")});
    QCOMPARE(NoticeRecorder::Instance().entries().at(0).duration, 0.5);

    const QList<ProgressHUD *> huds = hudsIn(&phone.window);
    QCOMPARE(huds.size(), 1);
    // The notice removes itself when its time is up; a plain pointer would dangle in the checks
    // below.
    QPointer<ProgressHUD> notice = huds.at(0);
    QCOMPARE(notice->mode(), ProgressHUD::Mode::Text);
    QCOMPARE(notice->labelText(), QStringLiteral("分享成功"));
    // This is what sets a notice apart from the progress overlay, which swallows clicks.
    QVERIFY(!notice->isUserInteractionEnabled());

    phone.clickButtonUnderneath();  // the screen under the notice stays usable
    QCOMPARE(underneath.count(), 1);

    QSignalSpy hidden(notice.data(), &ProgressHUD::wasHidden);
    // Half of the 0.5 s duration, which leaves margin on both sides for a slow machine.
    QTest::qWait(250);
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(hidden.count(), 0);
    // The limit is generous because only the order matters: hidden later than the check above, and
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), 1, 3000);  // after its 0.5 s and the fade
    QTRY_VERIFY(notice.isNull());  // removed from the window
}

// Notices stack instead of replacing each other or the progress overlay, so three are present at
// first and each leaves on its own timer.
void TstOverlays::noticesHideEachAfterItsOwnDelay()
{
    PhoneWindow phone;
    ProgressHUDHelper::showHUDViewForView(&phone.window);
    ProgressHUDHelper::showNotice(QStringLiteral("已清除"), 0.1);
    // 60 s cannot run out within the test, and the 15 characters put this text on the details
    // line.
    ProgressHUDHelper::showNotice(QStringLiteral("提交成功，感谢您的反馈 : )"), 60.0);
    QCOMPARE(hudsIn(&phone.window).size(), 3);

    QTRY_COMPARE_WITH_TIMEOUT(hudsIn(&phone.window).size(), 2, 3000);
    QStringList left;
    // Only one of the two lines is filled for each overlay, so joining them gives its text
    // whichever line holds it. Sorting then removes any dependence on child order.
    for (ProgressHUD *h : hudsIn(&phone.window))
        left << h->labelText() + h->detailsLabelText();
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral("加载中..."), QStringLiteral("提交成功，感谢您的反馈 : )")}));
    ProgressHUDHelper::hideHUD();  // the overlay goes; the long notice stays
    QCOMPARE(hudsIn(&phone.window).size(), 1);
    QCOMPARE(hudsIn(&phone.window).at(0)->detailsLabelText(), QStringLiteral("提交成功，感谢您的反馈 : )"));
}

// The two messages fall on either side of the 12-character rule, so each row also names the line
// where its text must appear.
void TstOverlays::netErrorFollowsReachability_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("detailsLine");
    QTest::newRow("offline") << false << QStringLiteral("无可用网络连接，请检查后重试") << true;  // 14 characters
    QTest::newRow("online") << true << QStringLiteral("网络不给力哦，请稍后重试") << false;       // 12

}

void TstOverlays::netErrorFollowsReachability()
{
    QFETCH(bool, reachable);
    QFETCH(QString, text);
    QFETCH(bool, detailsLine);
    PhoneWindow phone;
    AppContext::instance().reachability().setForced(reachable);
    ProgressHUDHelper::showNetError();
    // Flipping the state after the call would expose a notice that looks up reachability late,
    // since it would then carry the other text.
    AppContext::instance().reachability().setForced(!reachable);  // read when called, not later
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{text});
    QCOMPARE(NoticeRecorder::Instance().entries().at(0).duration, 1.0);
    QCOMPARE(hudsIn(&phone.window).size(), 1);
    const ProgressHUD *notice = hudsIn(&phone.window).at(0);
    QCOMPARE(detailsLine ? notice->detailsLabelText() : notice->labelText(), text);
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TstOverlays)
#include "tst_overlays.moc"
