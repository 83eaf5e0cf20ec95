#pragma once
#include "platform/SinaWeibo.h"
#include "platform/ui/StaticTableViewController.h"

#include <QPointer>

#include "platform/ui/TwoStateSwitch.h"

// The settings: routes per page (10 or 20) and the data-saving mode, both for this run; the
// row that opens the image-cache screen; and the Sina Weibo binding, a switch that logs the
// client in or out. The switch never shows bound when no account is bound: a failed or
// cancelled login turns it off.
class SetViewController final : public StaticTableViewController,
                                public SinaWeiboDelegate,
                                public SinaWeiboRequestDelegate {
    Q_OBJECT
public:
    explicit SetViewController(QWidget *parent = nullptr);
    ~SetViewController() override;

    void back();
    void routeCountPerPageSwitchChanged(bool on);
    void savingNetworkTraficSwitchChanged(bool on);
    void bindSinaWeiboSwitchChanged();

    void sinaweiboDidLogIn(SinaWeibo *sinaweibo) override;
    void sinaweiboLogInDidFailWithError(SinaWeibo *sinaweibo, const SinaWeiboError &error) override;
    void sinaweiboDidLogOut(SinaWeibo *sinaweibo) override;
    void sinaweiboLogInDidCancel(SinaWeibo *sinaweibo) override;
    void requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result) override;

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    [[nodiscard]] TwoStateSwitch *routeCountPerPageSwitch() const { return routeCountPerPageSwitch_; }
    [[nodiscard]] TwoStateSwitch *savingNetworkTraficSwitch() const { return savingNetworkTraficSwitch_; }
    [[nodiscard]] TwoStateSwitch *bindSinaStatusSwitch() const { return bindSinaStatusSwitch_; }
    [[nodiscard]] TableViewCell *weiboBindCell() const { return weiboBindCell_; }

protected:
    void viewDidLoad() override;

private:
    void setup();
    void showBinding(bool bound, bool withName);

    QPointer<TwoStateSwitch> routeCountPerPageSwitch_;
    QPointer<TwoStateSwitch> savingNetworkTraficSwitch_;
    QPointer<TwoStateSwitch> bindSinaStatusSwitch_;
    QPointer<TableViewCell> weiboBindCell_;
};
