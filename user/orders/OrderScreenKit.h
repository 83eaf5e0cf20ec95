#pragma once
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

class Button;
class QLabel;
class QWidget;

// Pieces the booking and order screens share: their tiled background, plain-text labels, the
// wide green and orange buttons, the colour of an order state and prices as the service takes
// them.
namespace OrderScreenKit {

// A plain-text label (service and user text never turns into markup).
[[nodiscard]] QLabel *label(QWidget *parent, const QFont &font, const QColor &color, const QString &name = {});
// A wide button on "common_btn_<colour>" and its highlighted form, caps 10 and 10.
[[nodiscard]] Button *wideButton(QWidget *parent, const QString &title, const QString &colour);

// The colour of an order's state text: grey when cancelled; else 0 orange, 1 or 2 green,
// 3 grey; another state keeps the fallback.
[[nodiscard]] QColor statusColor(bool cancelled, int orderStatus, const QColor &fallback);
[[nodiscard]] QColor orange();
[[nodiscard]] QColor green();
[[nodiscard]] QColor grey();

// An order's moment in local time in the format; empty for a reply without one (the models
// read a missing moment as 1 January 1970 00:00 UTC).
[[nodiscard]] QString momentText(const QDateTime &moment, const QString &format);

}
