#pragma once
#include "browse/mainpage/MainPageViewController.h"
#include "platform/WeChatClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationControllerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class PhoneWindow;

// The application delegate: at launch it builds the window with the navigation stack around
// the main page, registers the program with WeChat and starts usage analytics with the
// distribution channel. It hides the navigation bar while the main page is on top, hands
// addresses the program is opened with to WeChat, and turns WeChat share results into an
// analytics event and a notice.
class WandeloAppDelegate final : public QObject, public NavigationControllerDelegate, public WeChatDelegate {
    Q_OBJECT
public:
    WandeloAppDelegate();
    ~WandeloAppDelegate() override;

    // The launch sequence; the window is shown at its end.
    bool didFinishLaunchingWithOptions();
    // An address the program is opened with, offered to the WeChat client; always true.
    bool handleOpenURL(const QUrl &url);
    bool openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation);

    // Requests from WeChat are recognised and ignored (the base class's default).
    void onResp(const WeChatResponse &response) override;

    void willShowViewController(NavigationController *navigation, ViewController *controller, bool animated) override;

    [[nodiscard]] PhoneWindow *window() const { return window_.get(); }
    [[nodiscard]] NavigationController *rootNavigationController() const { return rootNavigationController_; }
    [[nodiscard]] MainPageViewController *mainPageViewController() const { return mainPageViewController_; }

    // The distribution channel: the whole text of the resource "PublishChannel" as UTF-8, or a
    // null text when it is missing or unreadable.
    [[nodiscard]] static QString publishChannel();

private:
    // Fills the hand-overs through which screens open screens of other areas.
    static void handOverToScreens();

    std::unique_ptr<PhoneWindow> window_;
    QPointer<NavigationController> rootNavigationController_;
    QPointer<MainPageViewController> mainPageViewController_;
    // Whether the bar has been hidden over the main page once: later hides are animated.
    bool barHiddenOnce_ = false;
};
