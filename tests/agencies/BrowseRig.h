#pragma once
#include "StandInService.h"
#include "support/TestContext.h"

#include <QStringList>
#include <memory>

class ActionSheet;
class NavigationController;
class PhoneWindow;
class TableView;
class UINoticeView;
class ViewController;

// A phone window with a navigation stack over a fresh application context, talking to the
// stand-in service on loopback, for the agency and theme screens; and what the user sees.
class BrowseRig final {
public:
    BrowseRig();
    ~BrowseRig();

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] StandInService &service() { return *service_; }
    [[nodiscard]] TestContext &context() { return *ctx_; }
    [[nodiscard]] NavigationController &navigation() { return *nav_; }
    [[nodiscard]] ViewController *top() const;
    [[nodiscard]] QStringList &opened() { return opened_; }  // addresses given to the URL opener

    // Pushes the screen without animation and lets it settle.
    void push(ViewController *screen);
    static void settle(int ms = 50);
    // Until no progress overlay is over the screen.
    [[nodiscard]] static bool waitIdle(QWidget *screen, int timeoutMs = 10000);

    [[nodiscard]] QList<StandInRequest> requests(const QString &c, const QString &m) const;
    [[nodiscard]] static QStringList names(const StandInRequest &request);  // query item names in order
    [[nodiscard]] static UINoticeView *notice(QWidget *place);  // the notice overlay placed in it, if any
    [[nodiscard]] static QString noticeText(QWidget *place);
    [[nodiscard]] static QString noticeButton(QWidget *place);  // empty: no button
    [[nodiscard]] static QStringList timedNotices();

    [[nodiscard]] static ActionSheet *shownSheet();
    [[nodiscard]] static QStringList sheetButtons(ActionSheet *sheet);
    static bool pressSheetButton(ActionSheet *sheet, const QString &title);

    [[nodiscard]] static QStringList eventLabels(const QString &id);
    static void tap(QWidget *widget);
    // Taps a row where it shows (scrolled to it first).
    static void tapRow(TableView *table, int section, int row);

private:
    std::unique_ptr<TestContext> ctx_;
    std::unique_ptr<StandInService> service_;
    std::unique_ptr<PhoneWindow> window_;
    NavigationController *nav_ = nullptr;
    QStringList opened_;
    bool ok_ = false;
};
