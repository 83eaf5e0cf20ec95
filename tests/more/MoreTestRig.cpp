#include "MoreTestRig.h"

#include "core/NoticeRecorder.h"
#include "core/SinaWeiboHelper.h"
#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiStyle.h"
#include "ui/UiTestTools.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

// The order matters: the context comes before the settings stored in it, and the service must
// listen before its address is known. The window is built last, so the first screen already sees
// the test settings. A QApplication must exist, because the style is applied to it.
MoreTestRig::MoreTestRig()
{
    UiStyle::apply(*qApp);
    ctx_ = std::make_unique<TestContext>();
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    // Port 0 lets the system pick a free port, so test programs can run side by side.
    if (!service_->listen(0))
        qFatal("stand-in service does not listen");
    const QString base = service_->baseUrl();
    ctx_->setSetting(QStringLiteral("service-url"), base);
    ctx_->setSetting(QStringLiteral("weibo-api-url"), base + QStringLiteral("weibo/"));
    ctx_->setSetting(QStringLiteral("weibo-redirect-url"), base + QStringLiteral("weibo/callback"));
    ctx_->setSetting(QStringLiteral("site-url"), QStringLiteral("http://www.pelm.test/"));
    ctx_->setSetting(QStringLiteral("microblog-url"), base + QStringLiteral("weibo/pelm"));
    // Nothing is opened for real; the address is recorded and success reported. The lambda holds
    // this rig, so links must not be opened through it once the rig is gone.
    UrlOpener::Instance().setBackend([this](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    // Drops what the setup itself produced, so a test finds just its own notices and log lines.
    NoticeRecorder::Instance().clear();
    TestContext::clearLog();
    window_ = std::make_unique<PhoneWindow>();
    nav_ = new NavigationController(new ViewController);
    window_->setRootViewController(nav_);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qWarning("window not exposed");
}

// Tears down in reverse: the screens go first, while the service and context they may use still
// exist. Objects given to deleteLater() are removed explicitly in between, or they could outlive
// the context.
MoreTestRig::~MoreTestRig()
{
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    service_.reset();
    ctx_.reset();
}

// processEvents() does not carry out deferred deletions by itself, so they are sent separately.
// Handling one event may post further ones, hence several rounds; work that waits on a timer or
// the network may still be pending afterwards.
void MoreTestRig::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void MoreTestRig::push(ViewController *screen)
{
    nav_->pushViewController(screen, false);
    // A push waits for a pop that still animates.
    if (!QTest::qWaitFor([&] { return nav_->topViewController() == screen && !nav_->isAnimating(); }, 5000))
        qWarning("the pushed screen did not come on top");
    settle();
}

// Plays the browser's part in the login: fetches the authorization page and hands the redirect
// target to the client. The presenter returns at once and the answer follows when the reply
// finishes.
void MoreTestRig::answerAuthorizationLikeTheBrowser()
{
    SinaWeiboHelper::Instance().sinaweibo().setAuthorizePresenter([](SinaWeibo *client, const QUrl &url) {
        auto *network = &AppContext::instance().network().accessManager();
        QNetworkRequest request(url);
        // The redirect must not be followed, because its Location header is the very answer the
        // client needs.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network->get(request);
        // The client is captured as a plain pointer and may be destroyed before the reply arrives.
        // The expired token tells the handler not to touch it.
        const std::weak_ptr<int> life = client->lifeToken();
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, client, life] {
            reply->deleteLater();
            if (life.expired())
                return;
            const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
            // With no valid redirect, or one the client does not accept, the page is reported as
            // closed, so the login attempt does not stay open.
            if (!location.isValid() || !client->handleOpenURL(location))
                client->authorizePageClosed();
        });
        return true;
    });
}

// The presenter has to be in place before logIn() asks for it. Returns false if the login is not
// complete within ten seconds.
bool MoreTestRig::logInToWeibo()
{
    answerAuthorizationLikeTheBrowser();
    SinaWeibo &client = SinaWeiboHelper::Instance().sinaweibo();
    client.logIn();
    return QTest::qWaitFor([&] { return client.isLoggedIn(); }, 10000);
}

QStringList MoreTestRig::notices() { return NoticeRecorder::Instance().texts(); }

// Matches a whole notice, not a part of one, and succeeds at once if the notice was recorded
// earlier.
bool MoreTestRig::waitForNotice(const QString &text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return notices().contains(text); }, timeoutMs);
}

// Empty entries are skipped, since every line contains the empty string. A line that carries two
// of the texts is listed twice.
QStringList MoreTestRig::linesCarrying(const QStringList &secrets)
{
    QStringList found;
    for (const QString &line : TestContext::logLines())
        for (const QString &secret : secrets)
            if (!secret.isEmpty() && line.contains(secret))
                found << line;
    return found;
}

// Finds a row by its exact title among the visible rows; one scrolled out of view gives false. The
// tap goes to the viewport, at the centre of the cell, so it takes the same path as a real touch.
bool MoreTestRig::tapRow(TableView *table, const QString &text)
{
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (!cell || cell->textLabel()->text() != text)
            continue;
        UiTestTools::tap(table->viewport(), cell->geometry().center());
        settle();
        return true;
    }
    return false;
}

QStringList MoreTestRig::rowTitles(TableView *table)
{
    QStringList titles;
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        if (TableViewCell *cell = table->cellForRowAtIndexPath(path))
            titles << cell->textLabel()->text();
    return titles;
}

// Sends a press and a release straight to the widget for each UTF-16 unit, so it needs no keyboard
// focus. The text travels in the event; apart from the blank, no key code is given.
void MoreTestRig::type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void MoreTestRig::tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    settle();
}

namespace {
bool pressIn(QWidget *overlay, const QString &title)
{
    if (!overlay)
        return false;
    for (QPushButton *b : overlay->findChildren<QPushButton *>())
        if (b->text() == title) {
            // The press may close the overlay and settle() may then delete its buttons, so the
            // loop must not go on to the next pointer.
            QTest::mouseClick(b, Qt::LeftButton);
            MoreTestRig::settle();
            return true;
        }
    return false;
}
}

// Presses in the last of the visible alerts. Returns false if there is none or it has no button
// with exactly this title.
bool MoreTestRig::pressAlertButton(const QString &title)
{
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    return !alerts.isEmpty() && pressIn(alerts.last(), title);
}

bool MoreTestRig::pressSheetButton(const QString &title)
{
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    return !sheets.isEmpty() && pressIn(sheets.last(), title);
}

QStringList MoreTestRig::alertTitles()
{
    QStringList titles;
    for (AlertView *alert : AlertView::visibleAlerts())
        titles << alert->title();
    return titles;
}
