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
#include "support/TestContext.h"
#include "ui/UiTestTools.h"

#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <memory>

// What the screen tests of the city picker and the hot destinations stand on: a fresh
// application context, the stand-in service on loopback (with its map service) and a phone
// window shown offscreen, plus ways to read and press what a table shows.
namespace PickerTestTools {

inline QString nmea(const char *name)
{
    return QStringLiteral(WANDELO_TEST_DATA_DIR "/mainmodels/") + QLatin1String(name);
}

struct Rig {
    Rig()
    {
        UiStyle::apply(*qApp);
        ctx = std::make_unique<TestContext>();
        service = std::make_unique<StandInService>(StandInService::defaultDataDir());
        ok = service->listen(0);
        ctx->setSetting(QStringLiteral("service-url"), service->baseUrl());
        ctx->setSetting(QStringLiteral("map-service-url"), service->baseUrl() + QStringLiteral("geocoder/"));
        ctx->setSetting(QStringLiteral("map-service-key"), QStringLiteral("mapkey-demo"));
        ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("0.3"));
        useNmea("xiamen.nmea");
        NoticeRecorder::Instance().clear();
        TestContext::clearLog();
    }
    ~Rig()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        service.reset();
        ctx.reset();
    }
    void useNmea(const char *name) { ctx->setSetting(QStringLiteral("location-nmea"), nmea(name)); }
    void locationServicesOff() { ctx->setSetting(QStringLiteral("location-services"), QStringLiteral("off")); }

    // Shows the window with the root screen (taken over) and waits until it is active.
    bool show(ViewController *root)
    {
        window = std::make_unique<PhoneWindow>();
        window->setRootViewController(root);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    std::unique_ptr<TestContext> ctx;
    std::unique_ptr<StandInService> service;
    std::unique_ptr<PhoneWindow> window;
    bool ok = false;
};

// Waits until every navigation step and animation of the window has ended.
inline bool settle(QWidget *window)
{
    auto busy = [window] {
        if (TransitionQueue::isBusy())
            return true;
        for (auto *nav : window->findChildren<NavigationController *>())
            if (nav->isAnimating())
                return true;
        return false;
    };
    QElapsedTimer timer;
    timer.start();
    while (busy() && timer.elapsed() < 5000)
        QTest::qWait(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !busy();
}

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

// Taps the row in view whose text is `text`; false when no row in view shows it.
inline bool tapRow(TableView *table, const QString &text)
{
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (!cell || cell->textLabel()->text() != text)
            continue;
        const QPoint centre = cell->geometry().center();
        if (!table->viewport()->rect().contains(centre))
            continue;
        UiTestTools::tap(table->viewport(), centre);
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
