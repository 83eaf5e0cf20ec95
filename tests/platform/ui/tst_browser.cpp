// The in-app browser in the phone window, loading pages from the stand-in service.
#include "StandInService.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/WebBrowserPage.h"
#include "platform/ui/WebBrowserViewController.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QUrlQuery>
#include <QClipboard>
#include <QToolButton>
#include <QPushButton>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// The charset is stated because the pages hold Chinese text as UTF-8 bytes, and the tests compare
// the title and text the engine decodes from them.
StandInReply page(const QByteArray &html)
{
    return StandInReply::raw(200, html, "text/html; charset=utf-8");
}

// A window whose root stack holds one plain screen.
struct Stack {
    // The window is shown at once because isVisible() is true only when all parents are shown too,
    // and the tests check and click real buttons.
    Stack()
    {
        root = new ViewController;
        root->setTitle(QStringLiteral("更多"));
        nav = new NavigationController(root);
        window.setRootViewController(nav);
        window.show();
    }
    PhoneWindow window;
    // These pointers own nothing; they turn null when their controller is deleted.
    QPointer<ViewController> root;
    QPointer<NavigationController> nav;
};

// toPlainText() delivers the text later through its callback, so qWaitFor() keeps events running
// until it has come. After ten seconds the result is "(no text)", which makes the caller's search
// for page text fail.
QString pageText(QWebEngineView *view)
{
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("(no text)");
    return text;
}

// Clicks the button instead of calling back(), so its place in the bar and its connection are
// tested too. A failed check leaves only this helper, not the test that called it; the callers
// therefore check for themselves that the browser has gone.
void pressBack(WebBrowserViewController *browser)
{
    auto *button = qobject_cast<QPushButton *>(browser->navigationItem().leftBarItem());
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("返回"));
    QTRY_VERIFY(button->isVisible());  // shown in the bar
    QTest::mouseClick(button, Qt::LeftButton);
}

}

// One service with one page lasts for the whole run, while each test gets a new context and builds
// its own window. Loading is asynchronous: a test that needs the page's content or final address
// pushes the browser, waits for loadFinished and only then looks.
class TstBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsAPageFromTheService();
    void refusesOtherAddresses_data();
    void refusesOtherAddresses();
    void pageCannotLeaveTheWeb();
    void backPopsWhenPushedOnAStack();
    void backDismissesWhenPresentedAlone();
    void programBackButtonReplacesThePlainOne();
    void pageActions();

private:
    QUrl url(const QString &path) const { return QUrl(service_->baseUrl() + path.mid(1)); }

    std::unique_ptr<StandInService> service_;
    std::unique_ptr<TestContext> ctx_;
};

void TstBrowser::initTestCase()
{
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QVERIFY(service_->listen());
    // The handler ignores the call it gets, so the page is the same with or without a query.
    service_->registerPath(QStringLiteral("/pages/weibo.html"), [](const StandInCall &) {
        return page("<html><head><title>Pelm微博</title></head><body><p>欢迎来到我们的微博</p></body></html>");
    });
}

void TstBrowser::init()
{
    ctx_ = std::make_unique<TestContext>();
    // The service outlives the tests, so without this requests().at(0) could be a request made by
    // an earlier one.
    service_->clearRequests();
}

void TstBrowser::cleanup()
{
    // The installer is a static setting that would carry over into the next test, and the one set
    // below writes to a list local to its test. Clearing it here works even when that test fails
    // halfway.
    WebBrowserViewController::setBackButtonInstaller({});
    ctx_.reset();
}

void TstBrowser::loadsAPageFromTheService()
{
    Stack stack;
    auto *browser = new WebBrowserViewController(url("/pages/weibo.html?ref=Wandelo_APP_iOS"));
    // The spy comes before the push, since a signal sent before it exists would be missed.
    QSignalSpy loaded(browser, &WebBrowserViewController::loadFinished);
    stack.nav->pushViewController(browser, false);
    QVERIFY(!browser->isRefused());
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QCOMPARE(browser->webView()->url(), url("/pages/weibo.html?ref=Wandelo_APP_iOS"));
    // The title may arrive after loadFinished, so it is waited for. Once it is there, the bar must
    // already show the same one.
    QTRY_COMPARE(browser->title(), QStringLiteral("Pelm微博"));
    QCOMPARE(browser->navigationItem().title(), QStringLiteral("Pelm微博"));
    QVERIFY(pageText(browser->webView()).contains(QStringLiteral("欢迎来到我们的微博")));
    // The first request alone is checked, so anything further the engine asks for doesn't matter.
    // Path and query are recorded apart from each other.
    QCOMPARE(service_->requests().at(0).path, QStringLiteral("/pages/weibo.html"));
    QCOMPARE(service_->requests().at(0).queryValue(QStringLiteral("ref")), QStringLiteral("Wandelo_APP_iOS"));

    // The engine's own logging stays out of the terminal.
    QVERIFY(!QLoggingCategory("qt.webenginecontext").isInfoEnabled());
    QVERIFY(!QLoggingCategory("qt.webenginecontext").isWarningEnabled());
    QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--log-level=3"));
}

// The "ftp" row names a host and the real page path, so only its scheme is wrong; "no host" has a
// permitted scheme and lacks only the host. Each of them tests one condition by itself.
void TstBrowser::refusesOtherAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("telephone") << "tel://4006888888";
    QTest::newRow("ftp") << "ftp://127.0.0.1/pages/weibo.html";
    QTest::newRow("data") << "data:text/html,<b>hi</b>";
    QTest::newRow("no host") << "http:///pages/weibo.html";
    QTest::newRow("empty") << "";
}

void TstBrowser::refusesOtherAddresses()
{
    QFETCH(QString, address);
    Stack stack;
    auto *browser = new WebBrowserViewController(QUrl(address));
    stack.nav->pushViewController(browser, false);
    // Checked without waiting, as the refusal must be settled by the time the push returns.
    QVERIFY(browser->isRefused());
    QVERIFY(!browser->webView());  // nothing is shown, nothing is loaded
    // Catches a web view that was created but isn't returned by webView().
    QVERIFY(browser->findChildren<QWebEngineView *>().isEmpty());
    QVERIFY(browser->navigationItem().leftBarItem());  // the user can still leave
}

void TstBrowser::pageCannotLeaveTheWeb()
{
    Stack stack;
    auto *browser = new WebBrowserViewController(url("/pages/weibo.html"));
    QSignalSpy loaded(browser, &WebBrowserViewController::loadFinished);
    stack.nav->pushViewController(browser, false);
    // The page must be in place first, so that there is an address and a text to stay on.
    QVERIFY(loaded.wait(30000));
    browser->webView()->page()->runJavaScript(QStringLiteral("window.location.href = 'qrc:/images/';"));
    // The script runs in the engine and reports back later. Waiting for the count first gives the
    // next checks their meaning: before the attempt, the address would be unchanged anyway.
    QTRY_COMPARE_WITH_TIMEOUT(browser->page()->refusedCount(), 1, 10000);
    QCOMPARE(browser->webView()->url(), url("/pages/weibo.html"));
    QVERIFY(pageText(browser->webView()).contains(QStringLiteral("欢迎来到我们的微博")));
}

void TstBrowser::backPopsWhenPushedOnAStack()
{
    Stack stack;
    // The browser is held in a QPointer to show that popping also deletes it. No load is awaited,
    // so the button has to work whether or not the page has arrived.
    QPointer<WebBrowserViewController> browser = new WebBrowserViewController(url("/pages/weibo.html"));
    stack.nav->pushViewController(browser, false);
    QCOMPARE(stack.nav->viewControllers().size(), 2);
    pressBack(browser);
    QTRY_COMPARE(stack.nav->viewControllers().size(), 1);
    QCOMPARE(stack.nav->topViewController(), stack.root.data());
    // Deletion may follow only after events have run, hence the wait.
    QTRY_VERIFY(browser.isNull());
}

// Here the browser is the bottom screen of its own navigation controller. There is nothing to pop
// back to, so the same button has to dismiss the whole modal controller.
void TstBrowser::backDismissesWhenPresentedAlone()
{
    Stack stack;
    QPointer<NavigationController> modal = WebBrowserViewController::modalBrowser(url("/pages/weibo.html"));
    QPointer<WebBrowserViewController> browser =
        qobject_cast<WebBrowserViewController *>(modal->topViewController());
    QVERIFY(browser);
    stack.root->presentViewController(modal, false);
    QTRY_COMPARE(stack.root->presentedViewController(), modal.data());
    pressBack(browser);
    QTRY_VERIFY(!stack.root->presentedViewController());
    QTRY_VERIFY(modal.isNull());
    // No further wait: the browser must be gone by the time its controller is.
    QVERIFY(browser.isNull());
    QCOMPARE(stack.nav->viewControllers().size(), 1);  // the stack underneath is untouched
}

void TstBrowser::programBackButtonReplacesThePlainOne()
{
    QStringList installed;
    // The installer takes over the whole job: it has to create the button, connect it to back()
    // and put it in the bar.
    WebBrowserViewController::setBackButtonInstaller([&installed](WebBrowserViewController *b, const QString &title) {
        installed << title;
        auto *button = new QPushButton(QStringLiteral("‹ ") + title);
        QObject::connect(button, &QPushButton::clicked, b, &WebBrowserViewController::back);
        b->navigationItem().setLeftBarItem(button);
    });
    Stack stack;
    // A refused address is enough, since the way back must exist there too, and no page has to
    // load.
    QPointer<WebBrowserViewController> browser = new WebBrowserViewController(QUrl(QStringLiteral("file:///x")));
    stack.nav->pushViewController(browser, false);
    // Comparing the whole list also shows that the installer ran exactly once, with the title of
    // the plain button.
    QCOMPARE(installed, QStringList{QStringLiteral("返回")});
    auto *button = qobject_cast<QPushButton *>(browser->navigationItem().leftBarItem());
    QVERIFY(button);
    // The text differs from the plain "返回" that pressBack() insists on, so this test does its own
    // clicking.
    QCOMPARE(button->text(), QStringLiteral("‹ 返回"));
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(browser.isNull());
}

void TstBrowser::pageActions()
{
    QList<QUrl> opened;
    // Records the addresses instead of opening them, and reports success, so no failure notice is
    // due until the backend is replaced near the end.
    UrlOpener::Instance().setBackend([&opened](const QUrl &u) {
        opened << u;
        return true;
    });
    Stack stack;
    auto *browser = new WebBrowserViewController(url("/pages/weibo.html"));
    QSignalSpy loaded(browser, &WebBrowserViewController::loadFinished);
    stack.nav->pushViewController(browser, false);
    QVERIFY(loaded.wait(30000));
    auto *actions = browser->findChild<QToolButton *>(QStringLiteral("browserActions"));
    QVERIFY(actions);
    QVERIFY(actions->isHidden());  // none allowed by default
    browser->setAvailableActions(WebBrowserViewController::OpenInSystemBrowser | WebBrowserViewController::CopyLink |
                                 WebBrowserViewController::MailLink);
    QVERIFY(actions->isVisible());

    // Opens the action sheet, checks that it is headed by the page's address and clicks the button
    // with the given text. If no button has that text, nothing is clicked, the sheet stays up and
    // the last check fails.
    auto choose = [&](const QString &title) {
        QTest::mouseClick(actions, Qt::LeftButton);
        const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.at(0)->title(), url("/pages/weibo.html").toString());
        for (QPushButton *b : sheets.at(0)->findChildren<QPushButton *>())
            if (b->text() == title)
                QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
    };
    // The timed notices on show in the window, newest last.
    auto notices = [&stack] {
        QStringList texts;
        // Other HUD modes are left out, so only text notices are compared.
        for (ProgressHUD *hud : stack.window.findChildren<ProgressHUD *>())
            if (hud->mode() == ProgressHUD::Mode::Text)
                texts << hud->labelText();
        return texts;
    };
    choose(QStringLiteral("在浏览器中打开"));
    QCOMPARE(opened, QList<QUrl>{url("/pages/weibo.html")});
    // A successful opening is silent, which also leaves the list empty for the exact comparison
    // after copying.
    QVERIFY(notices().isEmpty());
    choose(QStringLiteral("复制链接"));
    QCOMPARE(QGuiApplication::clipboard()->text(), url("/pages/weibo.html").toString());
    QCOMPARE(notices(), QStringList{QStringLiteral("链接已复制")});
    // Mailing the link hands the opener a "mailto:" address whose body is the page's address.
    choose(QStringLiteral("邮件发送链接"));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).scheme(), QStringLiteral("mailto"));
    // The page's address is escaped inside the mail address, so it is fully decoded before the
    // comparison.
    QCOMPARE(QUrlQuery(opened.at(1)).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             url("/pages/weibo.html").toString());
    choose(QStringLiteral("取消"));
    // Cancelling closes the sheet, as choose() checks, and opens nothing: the count stays at the
    // two addresses from before.
    QCOMPARE(opened.size(), 2);

    // Where the system opens nothing, the user hears it.
    UrlOpener::Instance().setBackend([](const QUrl &) { return false; });
    choose(QStringLiteral("在浏览器中打开"));
    // An earlier notice may still be showing, so the newest one is compared and not the whole
    // list.
    QCOMPARE(notices().last(), QStringLiteral("无法打开链接"));
    choose(QStringLiteral("邮件发送链接"));
    QTRY_VERIFY(notices().contains(QStringLiteral("无法发送邮件")));
}

int main(int argc, char **argv)
{
    // The application object must exist before any widget. Being declared first it is also
    // destroyed last, so the service held by the test goes away while it is still there.
    QApplication app(argc, argv);
    TstBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browser.moc"
