/*
 * Makes the navigation bar's background and its left and right buttons. A back button passes
 * through three steps: customNavBackBtnWithTitle connects and installs it, the one-argument
 * backButtonWithText picks the standard pictures, and the three-argument one builds and sizes it.
 * Buttons are created without a parent and placed in the controller's navigation item when a
 * controller is given; otherwise the caller has to take charge of the returned button.
 */
#include "uikit/UINavigationBarCustom.h"

#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

void UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(NavigationController *navigation)
{
    if (!navigation)
        return;
    navigation->navigationBar()->setBackgroundImage(
        StretchableImage(Images::named(QStringLiteral("common_navigationbar_bg")), 0, 0, 0, 0));
}

Button *UINavigationBarCustom::customNavBackBtnWithTitle(const QString &title, ViewController *viewCtrller,
                                                        QObject *target, std::function<void()> action)
{
    Button *button = backButtonWithText(title);
    // Both are needed for a connection. With target as the context object, Qt drops the connection
    // when target is destroyed, so the action cannot run after that.
    if (target && action)
        QObject::connect(button, &Button::clicked, target, [run = std::move(action)] { run(); });
    if (viewCtrller)
        viewCtrller->navigationItem().setLeftBarItem(button);
    return button;
}

Button *UINavigationBarCustom::backButtonWithText(const QString &text)
{
    return backButtonWithText(
        text, StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_navigationbar_backbtn_bg")), 25, 10),
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_navigationbar_backbtn_bg_highlight")),
                                          25, 10));
}

Button *UINavigationBarCustom::backButtonWithText(const QString &text, const StretchableImage &normal,
                                                 const StretchableImage &highlighted)
{
    auto *button = new Button;
    button->setGeometry(0, 0, kBackButtonMinWidth, kBackButtonHeight);
    button->setFont(UiStyle::font(13, true));
    // Measured with the button's own font, so setFont has to come first.
    const qreal textWidth = text.isEmpty() ? 0 : QFontMetricsF(button->font()).horizontalAdvance(text);
    // Room of 28 is added to the text, the sum is capped at the maximum and its fraction dropped,
    // then the minimum applies. A text 40.6 wide gives 68.6, hence 68 if that lies within the
    // limits; an empty text starts from 28.
    const int width = std::max<int>(kBackButtonMinWidth, int(std::trunc(std::min<qreal>(textWidth + 28, kBackButtonMaxWidth))));
    button->resize(width, kBackButtonHeight);
    button->setTitle(text);
    button->setTitleEdgeInsets(Button::insets(0, 10, 0, 3));
    button->setBackgroundImage(normal, Button::State::Normal);
    button->setBackgroundImage(highlighted, Button::State::Highlighted);
    // Selected shares the highlighted picture, so the two states have the same background.
    button->setBackgroundImage(highlighted, Button::State::Selected);
    return button;
}

Button *UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(ViewController *viewCtrller,
                                                                               const QString &text)
{
    auto *button = new Button;
    // Unlike the back button, this one keeps a fixed size whatever the length of its text.
    button->setGeometry(0, 0, 54, 32);
    button->setFont(UiStyle::font(13, true));
    const QImage background = Images::named(QStringLiteral("common_navigationbar_btn_bg"));
    button->setBackgroundImage(StretchableImage(background, 0, 0, 0, 0));
    button->setTitle(text);
    if (viewCtrller)
        viewCtrller->navigationItem().setRightBarItem(button);
    return button;
}
