/*
 * Sets up a phone window against a loopback service and gives the suites helpers that push, tap,
 * wait and read back what the screens show. The constructor writes the service's addresses into
 * the settings, so it has to run before a screen reads them. Helpers that act on a screen end in
 * settle(), which lets queued events and deferred deletions run before the caller checks anything.
 * A Weibo login replaces the authorization page by an HTTP request and then waits for the client's
 * state.
 */
#include "MoreTestRig.h"

#include "core/SinaWeiboHelper.h"
#include "platform/AppContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "support/ScreenTools.h"
#include "support/UiTestTools.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

MoreTestRig::MoreTestRig()
{
    if (!rig_.ok)
        qFatal("stand-in service does not listen");
    // The parts below are appended without a leading slash, so the base has to end in one.
    const QString base = rig_.service->baseUrl();
    rig_.ctx->setSetting(QStringLiteral("weibo-api-url"), base + QStringLiteral("weibo/"));
    rig_.ctx->setSetting(QStringLiteral("site-url"), QStringLiteral("http://www.pelm.test/"));
    // The key's registered redirect address: that site's mobile page.
    rig_.service->state<StandInWeibo>().redirectUri = QStringLiteral("http://www.pelm.test/mobile/");
    rig_.ctx->setSetting(QStringLiteral("microblog-url"), base + QStringLiteral("weibo/pelm"));
    if (!rig_.showStack())
        qWarning("window not exposed");
}

void MoreTestRig::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents() leaves deleteLater() objects alive, so
        // their deletion is sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A timeout only warns and goes on, so a check that fails later in a test may come from a push
// that did not finish.
void MoreTestRig::push(ViewController *screen)
{
    rig_.nav->pushViewController(screen, false);
    // A push waits for a pop that still animates.
    if (!QTest::qWaitFor([&] { return rig_.nav->topViewController() == screen && !rig_.nav->isAnimating(); }, 5000))
        qWarning("the pushed screen did not come on top");
    settle();
}

void MoreTestRig::answerAuthorizationLikeTheBrowser()
{
    SinaWeiboHelper::Instance().sinaweibo().setAuthorizePresenter([](SinaWeibo *client, const QUrl &url) {
        auto *network = &AppContext::instance().network().accessManager();
        QNetworkRequest request(url);
        // The redirect is taken from the reply, not followed: its target is the address that
        // handleOpenURL() needs.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network->get(request);
        // The client can be gone before the reply arrives; the token tells so without touching the
        // raw pointer.
        const std::weak_ptr<int> life = client->lifeToken();
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, client, life] {
            reply->deleteLater();
            if (life.expired())
                return;
            // Without a Location header the URL is invalid and the page counts as closed, as it
            // does when the client turns the address down.
            const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
            if (!location.isValid() || !client->handleOpenURL(location))
                client->authorizePageClosed();
        });
        return true;
    });
}

bool MoreTestRig::logInToWeibo()
{
    answerAuthorizationLikeTheBrowser();
    SinaWeibo &client = SinaWeiboHelper::Instance().sinaweibo();
    client.logIn();
    return QTest::qWaitFor([&] { return client.isLoggedIn(); }, 10000);
}

bool MoreTestRig::waitForNotice(const QString &text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return ScreenTools::notices().contains(text); }, timeoutMs);
}

QStringList MoreTestRig::linesCarrying(const QStringList &secrets)
{
    QStringList found;
    // An empty secret is skipped because contains() finds it in every line. A line with two
    // secrets is listed twice.
    for (const QString &line : TestContext::logLines())
        for (const QString &secret : secrets)
            if (!secret.isEmpty() && line.contains(secret))
                found << line;
    return found;
}

bool MoreTestRig::tapRow(TableView *table, const QString &text)
{
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (!cell || cell->textLabel()->text() != text)
            continue;
        UiTestTools::tap(table->viewport(), cell->geometry().center());
        // Neither table nor cell is touched after this, because the tap may have replaced the
        // screen.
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

void MoreTestRig::tap(QWidget *widget)
{
    ScreenTools::tap(widget);
    settle();
}

bool MoreTestRig::pressAlertButton(const QString &title)
{
    const bool pressed = ScreenTools::pressAlertButton(title);
    settle();
    return pressed;
}

bool MoreTestRig::pressSheetButton(const QString &title)
{
    const bool pressed = ScreenTools::pressSheetButton(title);
    settle();
    return pressed;
}
