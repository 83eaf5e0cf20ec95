/*
 * Shows a web page as a screen, with a toolbar under it and a back button in the navigation bar.
 * viewDidLoad creates the web content unless the address was refused, wires its hooks to the title
 * and toolbar, and starts the load. The hooks keep loading_ and the buttons in step with the page.
 * The toolbar's last button opens an action sheet whose choice comes back by index and acts on the
 * page shown at that moment. Without web content the screen stays blank but can still be left.
 */
#include "platform/ui/WebBrowserViewController.h"

#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/WebContent.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One installer shared by all browser screens, created empty on first use. While it is empty,
// viewDidLoad puts in its own back button.
WebBrowserViewController::BackButtonInstaller &backButtonInstaller()
{
    static WebBrowserViewController::BackButtonInstaller installer;
    return installer;
}

const char *kToolbarStyle = R"(
#browserToolbar { background: #FFFFFF; border-top: 1px solid #E3E5E8; }
#browserToolbar QToolButton { border: none; padding: 8px; }
#browserToolbar QToolButton:pressed { background: #F2F3F5; }
)";
}

// The address is judged once, here; viewDidLoad relies on the result and creates no web content
// for a refused one.
WebBrowserViewController::WebBrowserViewController(const QUrl &url, QWidget *parent)
    : ViewController(parent), url_(url), refused_(!WebContent::isAllowed(url))
{
}

WebBrowserViewController::~WebBrowserViewController() = default;

// The browser is the sole screen on the new stack, so back() closes the whole presentation instead
// of popping. Both objects start without a parent, so the caller has to present the result or
// otherwise take it over.
NavigationController *WebBrowserViewController::modalBrowser(const QUrl &url)
{
    return new NavigationController(new WebBrowserViewController(url));
}

// Read in viewDidLoad, so a change reaches screens whose view is built afterwards; those already
// loaded keep their button.
void WebBrowserViewController::setBackButtonInstaller(BackButtonInstaller installer)
{
    backButtonInstaller() = std::move(installer);
}

void WebBrowserViewController::setNavigationInterceptor(NavigationInterceptor interceptor)
{
    interceptor_ = std::move(interceptor);
}

// May be called before the view exists: updateToolbar then does nothing, and viewDidLoad calls it
// again once the buttons are there.
void WebBrowserViewController::setAvailableActions(PageActions actions)
{
    actions_ = actions;
    updateToolbar();
}

void WebBrowserViewController::viewDidLoad()
{
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (refused_) {
        // Just the scheme is logged, which keeps the rest of a refused address out of the log.
        Log::write(QStringLiteral("browser refused to open an address with scheme \"%1\"").arg(url_.scheme()));
    } else {
        WebContent::Hooks hooks;
        hooks.titleChanged = [this](const QString &t) {
            // An empty title is skipped so that the last one stays in the bar.
            if (!t.isEmpty())
                setTitle(t);
        };
        hooks.loadStarted = [this] {
            loading_ = true;
            updateToolbar();
        };
        hooks.urlChanged = [this] { updateToolbar(); };
        hooks.loadFinished = [this](bool ok) {
            loading_ = false;
            updateToolbar();
            emit loadFinished(ok);
        };
        // The interceptor is read when the page asks, so one set later still applies.
        hooks.navigationInterceptor = [this](const QUrl &url) { return interceptor_ && interceptor_(url); };
        content_ = WebContent::create(view(), std::move(hooks));
    }
    if (!content_) {
        column->addStretch(1);  // nothing is shown: a refused address, or no engine (logged)
    } else {
        webView_ = content_->view();
        page_ = content_->page();
        column->addWidget(content_->widget(), 1);
        auto *bar = new QWidget(view());
        bar->setObjectName(QStringLiteral("browserToolbar"));
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QString::fromLatin1(kToolbarStyle));
        bar->setFixedHeight(44);
        buildToolbar(bar);
        column->addWidget(bar);
        Log::write(QStringLiteral("browser opens %1").arg(Log::safeUrl(url_)));
        // The load starts after the toolbar is built, so the hooks it triggers find buttons to
        // update.
        content_->load(url_);
    }
    updateToolbar();

    const QString title = QStringLiteral("返回");
    if (backButtonInstaller()) {
        backButtonInstaller()(this, title);
    } else {
        auto *button = new QPushButton(title);
        button->setObjectName(QStringLiteral("browserBackButton"));
        connect(button, &QPushButton::clicked, this, &WebBrowserViewController::back);
        navigationItem().setLeftBarItem(button);
    }
}

void WebBrowserViewController::buildToolbar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    // Each button made here is followed by a stretch and the actions button, added last, by none,
    // so the four spread over the bar with the first and last at its ends.
    auto make = [bar, row](QStyle::StandardPixmap icon, const QString &name, const QString &tip) {
        auto *button = new QToolButton(bar);
        button->setObjectName(name);
        button->setIcon(bar->style()->standardIcon(icon));
        button->setToolTip(tip);
        button->setIconSize(QSize(22, 22));
        row->addWidget(button);
        row->addStretch(1);
        return button;
    };
    backButton_ = make(QStyle::SP_ArrowBack, QStringLiteral("browserGoBack"), QStringLiteral("后退"));
    forwardButton_ = make(QStyle::SP_ArrowForward, QStringLiteral("browserGoForward"), QStringLiteral("前进"));
    reloadButton_ = make(QStyle::SP_BrowserReload, QStringLiteral("browserReload"), QStringLiteral("刷新"));
    actionButton_ = new QToolButton(bar);
    actionButton_->setObjectName(QStringLiteral("browserActions"));
    actionButton_->setText(QStringLiteral("···"));
    actionButton_->setToolTip(QStringLiteral("更多"));
    row->addWidget(actionButton_);

    connect(backButton_, &QToolButton::clicked, this, [this] { content_->back(); });
    connect(forwardButton_, &QToolButton::clicked, this, [this] { content_->forward(); });
    // One button does both jobs: loading_, kept by the load hooks, decides between stop and
    // reload, and updateToolbar picks the icon by the same flag.
    connect(reloadButton_, &QToolButton::clicked, this, [this] {
        if (loading_)
            content_->stop();
        else
            content_->reload();
    });
    connect(actionButton_, &QToolButton::clicked, this, &WebBrowserViewController::showActions);
}

void WebBrowserViewController::updateToolbar()
{
    // Also reached before the toolbar exists, from setAvailableActions or an early hook, and on
    // screens without web content. backButton_ stands for the whole set, since buildToolbar makes
    // the buttons together.
    if (!content_ || !backButton_)
        return;
    backButton_->setEnabled(content_->canGoBack());
    forwardButton_->setEnabled(content_->canGoForward());
    reloadButton_->setIcon(style()->standardIcon(loading_ ? QStyle::SP_BrowserStop : QStyle::SP_BrowserReload));
    actionButton_->setVisible(actions_ != PageActions());
}

void WebBrowserViewController::showActions()
{
    QStringList titles;
    // sheetActions_ runs parallel to titles, so a button's index finds its action. With just
    // CopyLink and MailLink set, index 0 is CopyLink and index 1 is MailLink. A new action must be
    // appended to both lists in the same step.
    sheetActions_.clear();
    if (actions_.testFlag(OpenInSystemBrowser)) {
        titles << QStringLiteral("在浏览器中打开");
        sheetActions_ << OpenInSystemBrowser;
    }
    if (actions_.testFlag(CopyLink)) {
        titles << QStringLiteral("复制链接");
        sheetActions_ << CopyLink;
    }
    if (actions_.testFlag(MailLink)) {
        titles << QStringLiteral("邮件发送链接");
        sheetActions_ << MailLink;
    }
    if (titles.isEmpty())
        return;
    const QString shown = content_ ? content_->url().toString() : url_.toString();
    auto *sheet = new ActionSheet(shown, this, QStringLiteral("取消"), QString(), titles);
    sheet->showInView(view());
}

void WebBrowserViewController::actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex)
{
    // The cancel button has no entry in sheetActions_, and the range check keeps at() below within
    // the list.
    if (buttonIndex == sheet->cancelButtonIndex() || buttonIndex < 0 || buttonIndex >= sheetActions_.size())
        return;
    // The page may have moved on since it was opened, so its present address is used; the original
    // one serves while the page has none.
    const QUrl current = content_ && !content_->url().isEmpty() ? content_->url() : url_;
    const auto open = [](const QUrl &address) {
        if (!UrlOpener::Instance().openUrl(address))
            ProgressHUD::showTextAddedTo(OverlayHost::window(), UrlOpener::notOpenedText(address), 1.2);
    };
    switch (sheetActions_.at(buttonIndex)) {
    case OpenInSystemBrowser:
        open(current);
        break;
    case CopyLink:
        QGuiApplication::clipboard()->setText(current.toString());
        ProgressHUD::showTextAddedTo(OverlayHost::window(), QStringLiteral("链接已复制"), 1.2);
        break;
    case MailLink:
        open(mailAddressFor(current));
        break;
    }
}

QUrl WebBrowserViewController::mailAddressFor(const QUrl &link)
{
    QUrl mail(QStringLiteral("mailto:"));
    // The link is encoded a second time to travel as one value: "x=1&y=2" becomes "x%3D1%26y%3D2",
    // so its "&" can't end the body field, and a "%20" becomes "%2520", which one decoding turns
    // back into "%20". StrictMode makes QUrl take these escapes as they are.
    mail.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(link.toString(QUrl::FullyEncoded))),
                  QUrl::StrictMode);
    return mail;
}

void WebBrowserViewController::back()
{
    // With no stack, or as its sole screen, the browser is dismissed; on a stack of two or more it
    // is popped, but only while on top, so a second click during a pop can't remove the screen
    // below.
    NavigationController *nav = navigationController();
    if (!nav || nav->viewControllers().size() <= 1)
        dismissViewControllerAnimated(true);
    else if (nav->topViewController() == this)
        nav->popViewControllerAnimated(true);
}
