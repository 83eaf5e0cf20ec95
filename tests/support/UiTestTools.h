#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

// Pointer gestures for widget tests: a press, moves and a release delivered to the deepest
// widget under the start point, so that they travel up the parent chain as real ones do.
namespace UiTestTools {

inline QWidget *deepestAt(QWidget *area, const QPoint &pos)
{
    QWidget *child = area->childAt(pos);
    return child ? child : area;
}

inline void send(QWidget *area, QWidget *target, QEvent::Type type, const QPoint &areaPos, Qt::MouseButton button,
                 Qt::MouseButtons buttons)
{
    const QPoint global = area->mapToGlobal(areaPos);
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press at from, move in steps to to, release there (like a finger).
inline void drag(QWidget *area, const QPoint &from, const QPoint &to, int steps = 10, bool release = true)
{
    QWidget *target = deepestAt(area, from);
    send(area, target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(area, target, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    if (release)
        send(area, target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A click on whatever lies under the point.
inline void tap(QWidget *area, const QPoint &pos)
{
    QWidget *target = deepestAt(area, pos);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(area, pos));
}

// A wheel turn over the area (sent to the area itself: Qt passes only the system's own wheel
// events on to parents).
inline void wheel(QWidget *area, const QPoint &pos, int angleY)
{
    QWheelEvent event(QPointF(pos), QPointF(area->mapToGlobal(pos)), QPoint(), QPoint(0, angleY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &event);
}

}
