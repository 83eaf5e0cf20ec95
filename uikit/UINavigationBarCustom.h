#pragma once
#include "platform/ui/StretchableImage.h"

#include <QObject>
#include <QString>
#include <functional>

class Button;
class NavigationController;
class ViewController;

// The program's look of navigation bars: the background picture, the back button with the
// screen's own title on a stretchable arrow-shaped picture, and a small titled button on the
// right.
//
//   UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
//   UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &Screen::back);
//   Button *filter = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(this, "筛选");
//   connect(filter, &Button::clicked, this, &Screen::showFilter);
class UINavigationBarCustom final {
public:
    // Gives the controller's bar the picture "common_navigationbar_bg", stretched.
    static void customNavigationCtrllerWithDefaultBackground(NavigationController *navigation);

    // A back button with the title as the left item of the screen's navigation item; a click
    // runs the action on the target. Without a target or an action the button does nothing.
    static Button *customNavBackBtnWithTitle(const QString &title, ViewController *viewCtrller, QObject *target,
                                             std::function<void()> action);
    template <class T>
    static Button *customNavBackBtnWithTitle(const QString &title, ViewController *viewCtrller, T *target,
                                             void (T::*action)())
    {
        std::function<void()> run;
        if (target && action)
            run = [target, action] { (target->*action)(); };
        return customNavBackBtnWithTitle(title, viewCtrller, target, std::move(run));
    }

    // A back button on the pictures "common_navigationbar_backbtn_bg" and its highlighted form.
    // The button has no parent: whoever places it takes it.
    [[nodiscard]] static Button *backButtonWithText(const QString &text);
    // 60 to 120 points wide as the title needs (title width + 28), 39 high, bold 13 title.
    [[nodiscard]] static Button *backButtonWithText(const QString &text, const StretchableImage &normal,
                                                    const StretchableImage &highlighted);

    // A 54 x 32 titled button on "common_navigationbar_btn_bg" as the screen's right item; the
    // caller attaches the action.
    static Button *customNavigationCtrllerRightItemWithDefaultImage(ViewController *viewCtrller, const QString &text);

    static constexpr int kBackButtonMinWidth = 60;
    static constexpr int kBackButtonMaxWidth = 120;
    static constexpr int kBackButtonHeight = 39;
};
