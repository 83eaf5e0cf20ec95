#pragma once
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"

#include <QUrl>
#include <functional>
#include <memory>

class NavigationController;
class QToolButton;
class QWebEngineView;
class WebBrowserPage;
class WebContent;

// The in-app browser: a screen that shows one web page, pushed onto a stack or presented
// modally in a navigation controller of its own. It opens only http and https addresses; any
// other address is refused and the screen stays empty. A toolbar under the page goes back,
// forward and reloads, and offers the page actions that were allowed. Its left bar item is a
// back button titled "返回" whose action is back(): a browser alone on its stack dismisses the
// presentation, otherwise it pops itself, both animated.
class WebBrowserViewController : public ViewController, public ActionSheetDelegate {
    Q_OBJECT
public:
    enum PageAction { OpenInSystemBrowser = 0x1, CopyLink = 0x2, MailLink = 0x4 };
    Q_DECLARE_FLAGS(PageActions, PageAction)

    explicit WebBrowserViewController(const QUrl &url, QWidget *parent = nullptr);
    ~WebBrowserViewController() override;

    // The address that mails a link: "mailto:" with the link as the message body.
    [[nodiscard]] static QUrl mailAddressFor(const QUrl &link);

    // The modal form: a navigation controller holding a new browser for the address.
    [[nodiscard]] static NavigationController *modalBrowser(const QUrl &url);

    [[nodiscard]] QUrl url() const { return url_; }
    [[nodiscard]] bool isRefused() const { return refused_; }
    [[nodiscard]] QWebEngineView *webView() const { return webView_; }
    [[nodiscard]] WebBrowserPage *page() const { return page_; }

    void setAvailableActions(PageActions actions);
    [[nodiscard]] PageActions availableActions() const { return actions_; }

    void back();

    // Sees each address the page is about to go to (redirects included); when it answers true
    // it has taken the address over and the page does not go there.
    using NavigationInterceptor = std::function<bool(const QUrl &url)>;
    void setNavigationInterceptor(NavigationInterceptor interceptor);

    // How the program puts its own back button on a browser (made with the title, sending
    // back()); without one the browser makes a plain button.
    using BackButtonInstaller = std::function<void(WebBrowserViewController *browser, const QString &title)>;
    static void setBackButtonInstaller(BackButtonInstaller installer);

    void actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex) override;

signals:
    void loadFinished(bool ok);

protected:
    void viewDidLoad() override;

private:
    void buildToolbar(QWidget *bar);
    void updateToolbar();
    void showActions();

    QUrl url_;
    NavigationInterceptor interceptor_;
    bool refused_ = false;
    PageActions actions_;
    QList<PageAction> sheetActions_;  // the choices of the sheet now shown, by button index
    std::unique_ptr<WebContent> content_;  // speaks for webView_; goes before it
    QWebEngineView *webView_ = nullptr;
    WebBrowserPage *page_ = nullptr;
    QToolButton *backButton_ = nullptr;
    QToolButton *forwardButton_ = nullptr;
    QToolButton *reloadButton_ = nullptr;
    QToolButton *actionButton_ = nullptr;
    bool loading_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WebBrowserViewController::PageActions)
