#pragma once
#include "model/WandeloInfoDetail.h"
#include "platform/ui/ActionSheet.h"

#include <QPointer>
#include <optional>

class ViewController;

// Offers the ways of sharing the application or a route ("分享到": Sina Weibo, a WeChat chat,
// WeChat moments), takes the texts and picture addresses from the share configuration, and
// either sends a route straight to a WeChat chat as a web-page message or opens the share
// editor over the screen that asked. Keeps one pending share at a time.
class ShareHelper final : public ActionSheetDelegate {
public:
    enum SheetTag { ShareApp = 1, ShareRoute = 2 };
    enum ShareType { SinaWeiboType = 0, WechatSession = 2, WechatTimeline = 3 };

    static ShareHelper &Instance();

    void showActionSheetInViewCtrllerToShareApp(ViewController *screen);
    void showActionSheetInViewCtrller(ViewController *screen, const WandeloInfoDetail &route);

    void actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex) override;
    void actionSheetDidDismissWithButtonIndex(ActionSheet *sheet, int buttonIndex) override;

    // The route as a web-page message to a WeChat chat, with the thumbnail the image cache
    // already holds (none is downloaded).
    void shareRouteInfoToWechatSession(const WandeloInfoDetail &route);

    // The share type of a sheet button (0, 1, 2); none for cancel.
    [[nodiscard]] static std::optional<int> shareTypeForButton(int buttonIndex);

private:
    void showSheet(ViewController *screen, int tag);

    QPointer<ViewController> viewCtrller_;
    std::optional<WandeloInfoDetail> routeInfo_;
};
