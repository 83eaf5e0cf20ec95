/*
 * Assembles the application at launch and then reacts to what happens to it: activation, opened
 * addresses, WeChat replies and changes of the visible screen. The launch sequence needs the
 * QApplication and the AppContext in place, since it connects to qApp and reads a resource path.
 * Screens of other areas are reached through factories held in shared hand-over objects, which are
 * filled before the first screen is made. The navigation controller and WeChat call back into this
 * object through their delegate interfaces.
 */
#include "app/WandeloAppDelegate.h"

#include "app/AccountHandOvers.h"
#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewController.h"
#include "browse/mainpage/MainPageHandOver.h"
#include "browse/mainpage/MainPageViewController.h"
#include "core/BuildConfig.h"
#include "core/ProgressHUDHelper.h"
#include "core/SinaWeiboHelper.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "uikit/KitResources.h"
#include "uikit/RouteDetailOpener.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/WebBrowserBackButton.h"
#include "user/favourites/FavoritesViewController.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/more/MoreViewController.h"
#include "user/orders/OrderCreateViewController.h"
#include "user/orders/OrderManagerViewController.h"
#include "user/share/ShareHelper.h"

#include <QFile>
#include <QGuiApplication>

WandeloAppDelegate::WandeloAppDelegate() = default;

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// PhoneWindow type, which the header only declares.
WandeloAppDelegate::~WandeloAppDelegate() = default;

bool WandeloAppDelegate::didFinishLaunchingWithOptions()
{
    KitResources::init();
    WebBrowserBackButton::install();
    // Comes before the main page is created, so that no screen can meet an empty hand-over.
    handOverToScreens();

    window_ = std::make_unique<PhoneWindow>();
    // Creating the main page already starts the first service traffic.
    mainPageViewController_ = new MainPageViewController;
    rootNavigationController_ = new NavigationController(mainPageViewController_);
    // Set before the controller enters the window, so that a show notification from there on
    // reaches willShowViewController().
    rootNavigationController_->setDelegate(this);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(rootNavigationController_);
    window_->setRootViewController(rootNavigationController_);

    WeChatClient::Instance().registerApp(BuildConfig::weChatAppId());
    Log::write(QStringLiteral(WANDELO_VERSION));
    Analytics::Instance().startWithAppkey(BuildConfig::analyticsKey(), 0, publishChannel());

    // With this as the context object, the connection ends when the delegate is destroyed. It is
    // made before show(), so the activation that follows showing the window is caught as well.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
    window_->show();
    return true;
}

void WandeloAppDelegate::applicationDidBecomeActive()
{
    SinaWeiboHelper::Instance().sinaweibo().applicationDidBecomeActive();
}

void WandeloAppDelegate::handOverToScreens()
{
    // The factories capture nothing and build a new screen on each call, so filling the hand-overs
    // constructs no screen and ties none of them to this delegate.
    RouteDetailOpener::Instance().set([](const WandeloInfo &route) { return new RouteDetailViewController(route); });
    MainPageHandOver::Instance().set(MainPageHandOver::Favourites, [] { return new FavoritesViewController; });
    RouteDetailHandOver::Instance().setBookingForm(
        [](const WandeloInfoDetail &detail) -> ViewController * { return new OrderCreateViewController(detail); });
    AccountMenuHandOver::Instance().setOrderList([] { return new OrderManagerViewController; });
    installAccountHandOvers();
    MainPageHandOver::Instance().set(MainPageHandOver::More, [] { return new MoreViewController; });
    RouteDetailHandOver::Instance().setShareSheet([](ViewController *screen, const WandeloInfoDetail &detail) {
        ShareHelper::Instance().showActionSheetInViewCtrller(screen, detail);
        return true;
    });
}

QString WandeloAppDelegate::publishChannel()
{
    QFile file(AppContext::instance().paths().resource(QStringLiteral("PublishChannel")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool WandeloAppDelegate::handleOpenURL(const QUrl &url)
{
    // Both clients get every address; nothing here tells them apart by scheme. Passing this to the
    // WeChat client names the delegate as receiver of its reply, see onResp().
    SinaWeiboHelper::Instance().sinaweibo().handleOpenURL(url);
    WeChatClient::Instance().handleOpenURL(url, this);
    return true;
}

bool WandeloAppDelegate::openURL(const QUrl &url, const QString &, const QVariant &)
{
    return handleOpenURL(url);
}

void WandeloAppDelegate::onResp(const WeChatResponse &response)
{
    if (response.kind != WeChatResponse::Kind::SendMessage)
        return;
    // Success gives an analytics event and a notice; any other code is only recorded, with the
    // error text as part of the event label.
    if (response.errCode == WeChatClient::Success) {
        Analytics::Instance().event(QStringLiteral("share_event"), QStringLiteral("分享到微信 成功"));
        ProgressHUDHelper::showNotice(QStringLiteral("分享成功"), 1.2);
    } else {
        Analytics::Instance().event(QStringLiteral("share_event"), QStringLiteral("分享到微信 %1").arg(response.errStr));
    }
}

// The animated argument is ignored: whether the bar moves with animation depends on barHiddenOnce_
// and on the kind of screen.
void WandeloAppDelegate::willShowViewController(NavigationController *navigation, ViewController *controller, bool)
{
    if (qobject_cast<MainPageViewController *>(controller)) {
        // The flag is read before it is set, so the first hide at launch passes false and later
        // ones pass true. Swapping the two lines would animate the first hide.
        navigation->setNavigationBarHidden(true, barHiddenOnce_);
        barHiddenOnce_ = true;
    } else {
        navigation->setNavigationBarHidden(false, true);
    }
}
