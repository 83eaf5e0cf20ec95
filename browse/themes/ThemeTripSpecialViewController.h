#pragma once
#include "core/RequestSlot.h"
#include "model/ThemeTripSpecial.h"
#include "platform/HttpRequest.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class QTextEdit;
class TableView;
class TableViewCell;

// One theme special, opened from a theme page's banner: its introduction under "简介", then
// one titled section of routes per section of the special; a route opens its detail. The
// special is requested by its keyword when the view loads.
class ThemeTripSpecialViewController final : public ViewController,
                                             public HttpRequestDelegate,
                                             public TableViewDataSource,
                                             public TableViewDelegate,
                                             public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 23;  // 22.5 points, rounded up

    explicit ThemeTripSpecialViewController(const QString &keyword, QWidget *parent = nullptr);
    ~ThemeTripSpecialViewController() override;

    // Set by the opener before the view loads.
    void setBackButtonTitle(const QString &title) { backButtonTitle_ = title; }
    void setThemeSpecialTitle(const QString &title) { themeSpecialTitle_ = title; }
    [[nodiscard]] QString keyword() const { return keyword_; }
    [[nodiscard]] const ThemeTripSpecial &themeTripSpecial() const { return themeTripSpecial_; }
    [[nodiscard]] TableView *tableView() const { return tableView_; }
    [[nodiscard]] QTextEdit *descriptionView() const { return descriptionView_; }

    // The screen's title from a special's title: the text after the first "】", else the whole.
    [[nodiscard]] static QString screenTitleFor(const QString &specialTitle);

    void requestThemeTripSpecial();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitDescription();

    QString keyword_;
    QString themeSpecialTitle_;
    QString backButtonTitle_;
    ThemeTripSpecial themeTripSpecial_;
    RequestSlot req_;
    TableView *tableView_ = nullptr;
    QTextEdit *descriptionView_ = nullptr;
    TableViewCell *descriptionCell_ = nullptr;
};
