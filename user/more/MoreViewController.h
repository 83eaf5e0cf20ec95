#pragma once
#include "core/UpdateBusi.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/StaticTableViewController.h"

// The "更多" menu: settings, feedback, rating (only when the version information holds a store
// link when the screen is made), sharing the application, about, the maker's microblog page in
// the in-app browser, and the update check. Making it refreshes the share configuration when
// that is due. A newer version already known is announced once per run when the screen opens.
class MoreViewController final : public StaticTableViewController, public UpdateBusiDelegate, public AlertViewDelegate {
    Q_OBJECT
public:
    enum AlertTag { UpdateAlert = 1, RatingAlert = 2 };

    explicit MoreViewController(QWidget *parent = nullptr);
    ~MoreViewController() override;

    void back();
    // The microblog page: the setting's address with "ref=Wandelo_APP_iOS".
    [[nodiscard]] static QUrl microblogUrl();
    void presentWebViewWithUrl(const QUrl &url);
    void showUpdateAlertView();

    void newVersionAvailable() override;
    void noNewVersionAvailable() override;
    void netError() override;
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void setup();
    void checkForUpdate();
    void openStoreLink();

    struct RowStyle {
        QString selectedBackground;
    };
    QHash<IndexPath, RowStyle> styles_;
    IndexPath updateRow_;
};
