#pragma once
#include "platform/ui/NavigationController.h"
#include "platform/ui/TransitionQueue.h"
#include "support/ScreenRig.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

// Helpers of the kit's widget tests: waiting for navigation steps, pointer gestures that
// travel up the parent chain as real ones do, and pixel counts of rendered widgets.
namespace KitTestTools {

// Waits until every navigation step and animation has ended and deferred deletes have run.
inline void settle() { QVERIFY(::settle()); }

inline void send(QWidget *area, QWidget *target, QEvent::Type type, const QPoint &areaPos, Qt::MouseButton button,
                 Qt::MouseButtons buttons)
{
    const QPoint global = area->mapToGlobal(areaPos);
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press at from, move in steps to to, and release there unless asked not to.
inline void drag(QWidget *area, const QPoint &from, const QPoint &to, bool release = true, int steps = 10)
{
    QWidget *target = area->childAt(from) ? area->childAt(from) : area;
    send(area, target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(area, target, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    if (release)
        send(area, target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Pixels of the image within `tolerance` of the colour in each channel.
inline int countPixels(const QImage &image, const QColor &color, int tolerance = 40)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = QColor::fromRgba(rgb.pixel(x, y));
            if (c.alpha() > 128 && std::abs(c.red() - color.red()) <= tolerance &&
                std::abs(c.green() - color.green()) <= tolerance && std::abs(c.blue() - color.blue()) <= tolerance)
                ++n;
        }
    return n;
}

}
