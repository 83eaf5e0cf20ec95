/*
 * Remembers the overlay window in a weak global and, once that is unset or destroyed, prefers a
 * visible top-level widget to a hidden one.
 */
#include "platform/ui/OverlayHost.h"

#include <QApplication>

namespace {
QPointer<QWidget> g_window;
}

QWidget *OverlayHost::window()
{
    if (g_window)
        return g_window;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    const auto all = QApplication::topLevelWidgets();
    return all.isEmpty() ? nullptr : all.first();
}

void OverlayHost::setWindow(QWidget *window) { g_window = window; }
