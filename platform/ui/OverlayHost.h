#pragma once
#include <QPointer>
#include <QWidget>

// The widget that overlays (alerts, action sheets, notices, pickers) are placed in: the
// program's one window, or the first top-level widget when none was set.
class OverlayHost final {
public:
    static QWidget *window();
    static void setWindow(QWidget *window);
};
