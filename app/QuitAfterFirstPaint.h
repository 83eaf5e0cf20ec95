#pragma once
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Installed on the application: quits the event loop once a window has first been painted.
class QuitAfterFirstPaint final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!quitting_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};
