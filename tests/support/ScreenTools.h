#pragma once
#include "StandInTypes.h"

#include <QRect>
#include <QString>
#include <QStringList>

class ActionSheet;
class AlertView;
class QWidget;
class TableView;
class UINoticeView;

// What the screen suites do on a screen and read off it: taps on widgets and rows, the paged
// lists' pull-up, typing, the alerts and sheets on show, the notices and analytics events.
namespace ScreenTools {

// A click in the widget's middle; a failure of the running test when there is no widget.
void tap(QWidget *widget);
// Scrolls the table until row `row` of `section` is in view; its place in the viewport (null
// when the table has no such row).
QRect scrollToRow(TableView *table, int section, int row);
// Taps that row where it shows, `x` from its left edge (its middle when negative).
void tapRow(TableView *table, int section, int row, int x = -1);
// Pull-up of a paged list: scrolls to its end with the wheel, then drags it up past the footer.
void pullUp(TableView *table);
// Types the text key by key, also characters outside Latin-1 (as an input method delivers them).
void type(QWidget *widget, const QString &text);

// The newest alert or action sheet on show, or null.
[[nodiscard]] AlertView *shownAlert();
[[nodiscard]] ActionSheet *shownSheet();
[[nodiscard]] QStringList alertTitles();
[[nodiscard]] QStringList buttonTitles(ActionSheet *sheet);
// Presses the button with that title in the overlay (the newest alert, the newest sheet);
// false when there is no such overlay or button.
bool pressButton(QWidget *overlay, const QString &title);
bool pressAlertButton(const QString &title);
bool pressSheetButton(const QString &title);

// The notice overlay placed in the view (shown or not), its text and its button's title.
[[nodiscard]] UINoticeView *noticeIn(QWidget *place);
[[nodiscard]] QString noticeText(QWidget *place);
[[nodiscard]] QString noticeButton(QWidget *place);  // empty: no button
// The timed notices shown since the recorder was last cleared, oldest first.
[[nodiscard]] QStringList notices();
// The labels of the analytics events of that id, in order.
[[nodiscard]] QStringList eventLabels(const QString &id);
// The names of a request's query items, in order.
[[nodiscard]] QStringList queryNames(const StandInRequest &request);

}
