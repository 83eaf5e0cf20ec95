/*
 * Sets up a phone window with its context and service for a test, then drives it and reads back
 * what happened. A test pushes a screen, lets events run with settle or waitIdle, taps, and checks
 * requests, notices, sheets or analytics labels. The notice recorder and URL opener are shared by
 * the process, so the constructor clears the one and redirects the other, and the destructor
 * removes the redirection.
 */
#include "BrowseRig.h"

#include "core/NoticeRecorder.h"
#include "platform/Analytics.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "ui/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

BrowseRig::BrowseRig()
{
    UiStyle::apply(*qApp);
    ctx_ = std::make_unique<TestContext>();
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    ok_ = service_->listen(0);
    // Set before any screen exists, and after listen, so that screens find the address of the
    // running service.
    ctx_->setSetting(QStringLiteral("service-url"), service_->baseUrl());
    // Records the address and reports success in place of opening anything.
    UrlOpener::Instance().setBackend([this](const QUrl &url) {
        opened_ << url.toString();
        return true;
    });
    NoticeRecorder::Instance().clear();
    TestContext::clearLog();
    window_ = std::make_unique<PhoneWindow>();
    // A plain screen serves as root, so a pushed screen is second on the stack and can be popped.
    nav_ = new NavigationController(new ViewController);
    window_->setRootViewController(nav_);
    window_->show();
    // The wait is skipped when the service failed to listen; ok() needs both to succeed.
    ok_ = ok_ && QTest::qWaitForWindowExposed(window_.get());
}

BrowseRig::~BrowseRig()
{
    // The backend captures this, so it must be gone before the rig is.
    UrlOpener::Instance().setBackend({});
    window_.reset();
    // Screens released with deleteLater are destroyed now, while the service and context they may
    // use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    service_.reset();
    ctx_.reset();
}

ViewController *BrowseRig::top() const { return nav_->topViewController(); }

void BrowseRig::push(ViewController *screen)
{
    nav_->pushViewController(screen, false);
    settle();
}

void BrowseRig::settle(int ms) { QTest::qWait(ms); }

bool BrowseRig::waitIdle(QWidget *screen, int timeoutMs)
{
    // Searches all descendants and returns false on timeout. It is true at once if no overlay has
    // appeared yet.
    return QTest::qWaitFor([screen] { return !screen->findChild<ProgressHUD *>(); }, timeoutMs);
}

QList<StandInRequest> BrowseRig::requests(const QString &c, const QString &m) const { return service_->requests(c, m); }

QStringList BrowseRig::names(const StandInRequest &request)
{
    QStringList out;
    for (const auto &item : request.query)
        out.append(item.first);
    return out;
}

UINoticeView *BrowseRig::notice(QWidget *place) { return place ? UINoticeViewMgr::findNoticeView(place) : nullptr; }

QString BrowseRig::noticeText(QWidget *place)
{
    // Empty text can mean either no notice or a notice without text; notice() tells them apart.
    UINoticeView *view = notice(place);
    return view ? view->textLabel()->text() : QString();
}

QString BrowseRig::noticeButton(QWidget *place)
{
    UINoticeView *view = notice(place);
    return view && view->button() ? view->button()->title() : QString();
}

QStringList BrowseRig::timedNotices() { return NoticeRecorder::Instance().texts(); }

ActionSheet *BrowseRig::shownSheet()
{
    // With several sheets up, the last in the list is taken.
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    return sheets.isEmpty() ? nullptr : sheets.last();
}

QStringList BrowseRig::sheetButtons(ActionSheet *sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        titles << sheet->buttonTitleAtIndex(i);
    return titles;
}

bool BrowseRig::pressSheetButton(ActionSheet *sheet, const QString &title)
{
    // Clicks the first button whose text equals the title exactly; false means none matched and
    // nothing was clicked.
    for (QPushButton *b : sheet->findChildren<QPushButton *>())
        if (b->text() == title) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

QStringList BrowseRig::eventLabels(const QString &id)
{
    QStringList labels;
    // Labels keep the order of the records, repeats included.
    for (const Analytics::Record &r : Analytics::Instance().records())
        if (r.type == QLatin1String("event") && r.id == id)
            labels << r.label;
    return labels;
}

void BrowseRig::tap(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

void BrowseRig::tapRow(TableView *table, int section, int row)
{
    // The row's rectangle is in content coordinates. Take a row at top 640, 44 high, in a 600 high
    // viewport at offset 0: its bottom, 683, is past 600, so the table scrolls. With a maximum
    // offset of 300 it stops there, and the row's centre at 661 is tapped at 361 in the viewport.
    const QRect rect = table->rectForRowAtIndexPath({section, row});
    const int bottom = table->contentOffset().y() + table->viewport()->height();
    // A row that is only partly visible is scrolled too; min() keeps the offset from passing the
    // end of the content.
    if (rect.top() < table->contentOffset().y() || rect.bottom() > bottom)
        table->setContentOffset(QPoint(0, std::min(rect.top(), table->maximumOffset().y())));
    UiTestTools::tap(table->viewport(), rect.center() - table->contentOffset());
}
