/*
 * Shows the share sheet and carries out the choice made on it. The two entry methods record what
 * is shared, then showSheet stores the asking screen and marks the sheet with a tag. The click
 * handler reads the tag, collects text and picture address, and either sends a route directly to a
 * WeChat chat or presents the editor. Screen and route are kept in members because the choice
 * arrives later, through a callback.
 */
#include "user/share/ShareHelper.h"

#include "core/ProgressHUDHelper.h"
#include "core/ShareConfigBusi.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/Log.h"
#include "platform/WeChatClient.h"
#include "platform/ui/NavigationController.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/share/ShareTextEditViewController.h"

namespace {
void shareEvent(const QString &label) { Analytics::Instance().event(QStringLiteral("share_event"), label); }
}

ShareHelper &ShareHelper::Instance() { return AppContext::instance().single<ShareHelper>(); }

void ShareHelper::showActionSheetInViewCtrllerToShareApp(ViewController *screen)
{
    // Drops the route of an earlier share, so it cannot be mistaken for part of this one.
    routeInfo_.reset();
    showSheet(screen, ShareApp);
}

void ShareHelper::showActionSheetInViewCtrller(ViewController *screen, const WandeloInfoDetail &route)
{
    // A copy is kept, since the caller's object may be gone by the time a button is pressed.
    routeInfo_ = route;
    showSheet(screen, ShareRoute);
}

void ShareHelper::showSheet(ViewController *screen, int tag)
{
    viewCtrller_ = screen;
    // The order of these titles is fixed by shareTypeForButton, which maps by position; change
    // both together.
    auto *sheet = new ActionSheet(QStringLiteral("分享到"), this, QStringLiteral("取消"), QString(),
                                  {QStringLiteral("新浪微博"), QStringLiteral("微信好友"), QStringLiteral("微信朋友圈")});
    sheet->setTag(tag);
    sheet->showInView(screen ? screen->view() : nullptr);
}

// Button positions and share types are different numbers: button 1 gives WechatSession, which is
// 2, and button 2 gives WechatTimeline, which is 3. An index outside 0 to 2, such as cancel, gives
// no type.
std::optional<int> ShareHelper::shareTypeForButton(int buttonIndex)
{
    switch (buttonIndex) {
    case 0: return SinaWeiboType;
    case 1: return WechatSession;
    case 2: return WechatTimeline;
    default: return std::nullopt;
    }
}

void ShareHelper::actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex)
{
    const std::optional<int> type = shareTypeForButton(buttonIndex);
    if (!type)
        return;
    const ShareConfigBusi &config = ShareConfigBusi::Instance();
    QString content;
    QString imgUrl;
    if (sheet->tag() == ShareApp) {
        shareEvent(QStringLiteral("分享 -> 应用"));
        content = config.contentForShareAppToWeibo();
        // The picture is optional for the application; an empty address makes the editor post text
        // alone.
        if (config.isNeedShareAppWithImage())
            imgUrl = config.imageUrlForShareAppToWeibo();
    } else {
        if (!routeInfo_)
            return;
        shareEvent(QStringLiteral("分享 -> 路线"));
        content = config.contentForShareRouteWithRouteInfo(*routeInfo_);
        imgUrl = config.imageUrlForShareRouteEvent();
        // A route for a chat goes out as a web-page message without the editor. The application
        // has no such shortcut, so the same button opens the editor for it.
        if (*type == WechatSession) {
            shareRouteInfoToWechatSession(*routeInfo_);
            return;
        }
    }
    // The screen may have been destroyed while the sheet was open; the QPointer is then null and
    // there is nothing to present on.
    if (!viewCtrller_)
        return;
    auto *navigation = new NavigationController(new ShareTextEditViewController(content, imgUrl, *type));
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    viewCtrller_->presentViewController(navigation, true);
}

void ShareHelper::actionSheetDidDismissWithButtonIndex(ActionSheet *, int)
{
    // The screen is needed only while its sheet is up; forgetting it here keeps a later share from
    // using the wrong one.
    viewCtrller_ = nullptr;
}

void ShareHelper::shareRouteInfoToWechatSession(const WandeloInfoDetail &route)
{
    WeChatResponse answer;
    answer.kind = WeChatResponse::Kind::GetMessage;
    answer.bText = false;
    answer.message.title = QStringLiteral("分享一条不错的旅游线路");
    answer.message.description = route.routeTitle;
    // Without a thumbnail address, or with one not yet cached, the message goes out with no
    // picture of its own.
    if (!route.routeThumbImg.isEmpty())
        answer.message.thumbImage = ImageCache::Instance().cachedImage(QUrl(route.routeThumbImg));
    answer.message.webpageUrl = ShareConfigBusi::routeLink(route);
    const int result = WeChatClient::Instance().sendResp(answer);
    // Each failure is logged, but the user is told only about the unsupported case.
    if (result != WeChatClient::Success)
        Log::write(QStringLiteral("WeChat answer not sent (%1)").arg(result));
    if (result == WeChatClient::ErrUnsupported)
        ProgressHUDHelper::showNotice(QStringLiteral("分享失败，未安装微信"), 1.2);
    shareEvent(QStringLiteral("分享到微信会话 1."));
}
