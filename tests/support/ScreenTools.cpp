/*
 * Drives screens as a user would and reads back what they show. Rows are found by scrolling the
 * table and converting their place to viewport coordinates, and overlays by taking the newest one
 * on show. The readers return null or empty when nothing is there, so a test can compare without
 * checking first.
 */
#include "support/ScreenTools.h"

#include "core/NoticeRecorder.h"
#include "platform/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace ScreenTools {

void tap(QWidget *widget)
{
    if (UiTestTools::there(widget, "no widget to tap"))
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QRect scrollToRow(TableView *table, int section, int row)
{
    const QRect rect = table->rectForRowAtIndexPath({section, row});
    if (rect.isNull())
        return rect;
    const int top = table->contentOffset().y();
    // Scrolls only when the row is not wholly in view, and never past the end. With a viewport of
    // 400, a row at 500 to 543 and a maximum offset of 300, the offset becomes 300.
    if (rect.top() < top || rect.bottom() > top + table->viewport()->height())
        table->setContentOffset(QPoint(0, std::min(rect.top(), table->maximumOffset().y())));
    // From content to viewport coordinates: the row at 500 with an offset of 300 is at 200.
    return rect.translated(-table->contentOffset());
}

void tapRow(TableView *table, int section, int row, int x)
{
    if (!UiTestTools::there(table, "no table to tap a row of"))
        return;
    const QRect rect = scrollToRow(table, section, row);
    // Only the horizontal position changes with x; the tap stays at the row's middle height.
    UiTestTools::tap(table->viewport(), x < 0 ? rect.center() : QPoint(rect.left() + x, rect.center().y()));
}

void pullUp(TableView *table)
{
    QWidget *area = table->viewport();
    const QPoint middle = area->rect().center();
    // Stops at the end of the content, or after 20 turns so that a table that does not move cannot
    // hang the test.
    for (int i = 0; i < 20 && table->contentOffset().y() < table->maximumOffset().y(); ++i)
        UiTestTools::wheel(area, middle, -2400);
    // The drag begins 40 above the lower edge and ends at y 60: in a viewport of 500 the finger
    // goes from 460 up to 60.
    UiTestTools::drag(area, QPoint(middle.x(), area->height() - 40), QPoint(middle.x(), 60), 12);
}

void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // The character travels in the event's text, so no key code is needed except for the
        // space, which widgets may look for by key.
        const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

AlertView *shownAlert()
{
    // The last entry is taken as the newest.
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

ActionSheet *shownSheet()
{
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    return sheets.isEmpty() ? nullptr : sheets.last();
}

QStringList alertTitles()
{
    QStringList titles;
    for (AlertView *alert : AlertView::visibleAlerts())
        titles << alert->title();
    return titles;
}

QStringList buttonTitles(ActionSheet *sheet)
{
    QStringList titles;
    // A null sheet ends the loop before it begins and gives an empty list.
    for (int i = 0; sheet && i < sheet->numberOfButtons(); ++i)
        titles << sheet->buttonTitleAtIndex(i);
    return titles;
}

bool pressButton(QWidget *overlay, const QString &title)
{
    if (!overlay)
        return false;
    for (QPushButton *b : overlay->findChildren<QPushButton *>())
        if (b->text() == title) {
            // The search ends with this click, which may close the overlay and take its buttons
            // along.
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

bool pressAlertButton(const QString &title) { return pressButton(shownAlert(), title); }

bool pressSheetButton(const QString &title) { return pressButton(shownSheet(), title); }

UINoticeView *noticeIn(QWidget *place) { return place ? UINoticeViewMgr::findNoticeView(place) : nullptr; }

QString noticeText(QWidget *place)
{
    // No notice and a notice without text both come back as an empty string.
    UINoticeView *view = noticeIn(place);
    return view ? view->textLabel()->text() : QString();
}

QString noticeButton(QWidget *place)
{
    UINoticeView *view = noticeIn(place);
    return view && view->button() ? view->button()->title() : QString();
}

QStringList notices() { return NoticeRecorder::Instance().texts(); }

QStringList eventLabels(const QString &id)
{
    QStringList labels;
    // Records of other types are passed over even when they carry the same id.
    for (const Analytics::Record &r : Analytics::Instance().records())
        if (r.type == QLatin1String("event") && r.id == id)
            labels << r.label;
    return labels;
}

QStringList queryNames(const StandInRequest &request)
{
    QStringList names;
    // A name that occurs twice in the query is listed twice.
    for (const auto &item : request.query)
        names.append(item.first);
    return names;
}

}
