/*
 * Filters where a browser page's top frame may go: requests that isAllowed rejects are counted,
 * logged by scheme and cancelled before QWebEnginePage handles them.
 */
#include "platform/ui/WebBrowserPage.h"

#include "platform/Log.h"
#include "platform/ui/WebContent.h"

WebBrowserPage::WebBrowserPage(QObject *parent) : QWebEnginePage(parent) {}

bool WebBrowserPage::isAllowed(const QUrl &url) { return WebContent::isAllowed(url); }

bool WebBrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page skip this test and go straight to the base class.
    if (isMainFrame && !isAllowed(url)) {
        ++refused_;
        Log::write(QStringLiteral("browser refused an address with scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *WebBrowserPage::createWindow(WebWindowType)
{
    // Links that ask for a new window open in this one.
    return this;
}
