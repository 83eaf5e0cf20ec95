/*
 * Builds the labels and buttons of the order screens and maps order data to colours and text. The
 * functions keep no state, and the widgets they create belong to the given parent.
 */
#include "user/orders/OrderScreenKit.h"

#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/Button.h"

#include <QLabel>
#include <QPalette>

namespace OrderScreenKit {

QLabel *label(QWidget *parent, const QFont &font, const QColor &color, const QString &name)
{
    auto *l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

Button *wideButton(QWidget *parent, const QString &title, const QString &colour)
{
    auto *b = new Button(parent);
    // The colour is part of the image name: "green" loads common_btn_green and
    // common_btn_green_highlight, so both pictures must exist for a new colour.
    const QString base = QStringLiteral("common_btn_") + colour;
    b->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(base), 10, 10));
    b->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(base + QStringLiteral("_highlight")), 10, 10),
                          Button::State::Highlighted);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    return b;
}

QColor orange() { return QColor(0xFF, 0x6A, 0x00); }
QColor green() { return QColor(51, 170, 0); }
QColor grey() { return QColor(0x99, 0x99, 0x99); }

QColor statusColor(bool cancelled, int orderStatus, const QColor &fallback)
{
    // Cancellation is tested first and outranks the state: a cancelled order with state 1 is grey,
    // not green.
    if (cancelled)
        return grey();
    switch (orderStatus) {
    case 0: return orange();
    case 1:
    case 2: return green();
    case 3: return grey();
    default: return fallback;
    }
}

QString momentText(const QDateTime &moment, const QString &format)
{
    // The epoch test compares the instant in UTC, before conversion, so it holds in each time
    // zone. Without it a missing moment would print as a date in 1970.
    if (!moment.isValid() || moment.toMSecsSinceEpoch() == 0)
        return {};
    return moment.toLocalTime().toString(format);
}

}
