#pragma once
#include "StandInService.h"
#include "browse/citypicker/CityListHeaderView.h"
#include "core/NoticeRecorder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "support/ScreenRig.h"
#include "support/UiTestTools.h"

#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <memory>

// What the screen tests of the city picker and the hot destinations stand on, plus ways to read
// and press what a table shows.
namespace PickerTestTools {

inline QString nmea(const char *name) { return StandInFixture::nmeaPath(QLatin1String(name)); }

// The picker's rig: the screen rig with the map service at the stand-in and a position feed
// over 厦门 (a fix not come within 0.3 s is a failure).
struct Rig : ScreenRig {
    Rig()
    {
        useMapService();
        ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("0.3"));
        useNmea("xiamen.nmea");
    }
    void useNmea(const char *name) { StandInFixture::useNmea(QLatin1String(name)); }
    void locationServicesOff() { ctx->setSetting(QStringLiteral("location-services"), QStringLiteral("off")); }
};

// The lines a table shows, top to bottom: "# title" for a section header, the text of a row.
inline QStringList screenLines(TableView *table)
{
    QList<QPair<int, QString>> lines;
    const QRect area = table->viewport()->rect();
    for (auto *header : table->viewport()->findChildren<CityListHeaderView *>()) {
        if (header->isVisible() && area.intersects(header->geometry()))
            lines.append({header->y(), QStringLiteral("# ") + header->titleLabel()->text().trimmed()});
    }
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (cell && cell->isVisible() && area.intersects(cell->geometry()))
            lines.append({cell->y() + 1, cell->textLabel()->text()});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &l : lines)
        out << l.second;
    return out;
}

// Taps the row in view whose text is `text` where a finger would, on whatever the window shows
// there (the search cover while the field is edited); false when no row in view shows it.
inline bool tapRow(TableView *table, const QString &text)
{
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (!cell || cell->textLabel()->text() != text)
            continue;
        const QPoint centre = cell->geometry().center();
        if (!table->viewport()->rect().contains(centre))
            continue;
        // Through the window system, so the window picks the widget and keeps the touch as for
        // a real finger.
        QWidget *window = table->window();
        if (!window->windowHandle())
            return false;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          table->viewport()->mapTo(window, centre));
        return true;
    }
    return false;
}

// The label of the window's topmost navigation bar title, or the top screen's title.
inline QString topTitle(NavigationController *nav)
{
    return nav && nav->topViewController() ? nav->topViewController()->title() : QString();
}

}
