/*
 * Registers a callback that gives a browser the custom back button, with that browser as both the
 * screen and the target.
 */
#include "uikit/WebBrowserBackButton.h"

#include "platform/ui/WebBrowserViewController.h"
#include "uikit/UINavigationBarCustom.h"

void WebBrowserBackButton::install()
{
    WebBrowserViewController::setBackButtonInstaller([](WebBrowserViewController *browser, const QString &title) {
        UINavigationBarCustom::customNavBackBtnWithTitle(title, browser, browser, &WebBrowserViewController::back);
    });
}
