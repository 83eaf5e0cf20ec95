// The Sina Weibo login in the in-app browser: the authorisation page opens over the top
// screen, its way to the redirect address is taken over (the page never goes there), the code
// is exchanged and the browser closes; closing the browser first cancels the login.
#include "user/more/MoreTestRig.h"
#include "core/SinaWeiboHelper.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebBrowserViewController.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace {
// Records the login callbacks the helper passes on.
class LoginRecorder final : public SinaWeiboDelegate {
public:
    void sinaweiboDidLogIn(SinaWeibo *) override { events << QStringLiteral("login"); }
    void sinaweiboLogInDidCancel(SinaWeibo *) override { events << QStringLiteral("cancel"); }
    void sinaweiboLogInDidFailWithError(SinaWeibo *, const SinaWeiboError &) override { events << QStringLiteral("fail"); }
    QStringList events;
};

WebBrowserViewController *presentedBrowser(NavigationController *nav)
{
    auto *stack = qobject_cast<NavigationController *>(nav->presentedViewController());
    return stack ? qobject_cast<WebBrowserViewController *>(stack->topViewController()) : nullptr;
}
}

class TestWeiboBrowserLogin : public QObject {
    Q_OBJECT
private slots:
    void loginThroughTheBrowser();
    void closingTheBrowserCancels();
};

void TestWeiboBrowserLogin::loginThroughTheBrowser()
{
    MoreTestRig rig;
    // The site on loopback, so that a load of its mobile page would reach the stand-in.
    rig.context().setSetting(QStringLiteral("site-url"), rig.service().baseUrl());
    rig.weibo().redirectUri = QStringLiteral("mobile/");
    const QString mobilePage = rig.service().baseUrl() + QStringLiteral("mobile/");
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    SinaWeiboHelper::Instance().sinaweibo().logIn();
    QTRY_VERIFY(presentedBrowser(rig.nav()) != nullptr);
    QVERIFY(QTest::qWaitFor([&] { return !recorder.events.isEmpty(); }, 20000));
    QCOMPARE(recorder.events, QStringList{QStringLiteral("login")});
    QVERIFY(SinaWeiboHelper::Instance().sinaweibo().isLoggedIn());
    QTRY_VERIFY(rig.nav()->presentedViewController() == nullptr);
    // The redirect address is the site's mobile page, and it was never loaded.
    const QList<StandInRequest> asked = rig.service().requests();
    const auto authorize = std::find_if(asked.begin(), asked.end(),
                                        [](const StandInRequest &r) { return r.path == QLatin1String("/weibo/oauth2/authorize"); });
    QVERIFY(authorize != asked.end());
    QCOMPARE(authorize->queryValue(QStringLiteral("redirect_uri")), mobilePage);
    for (const StandInRequest &r : asked)
        QVERIFY(r.path != QLatin1String("/mobile/"));
}

void TestWeiboBrowserLogin::closingTheBrowserCancels()
{
    MoreTestRig rig;
    // The authorisation page waits: the user closes the browser first.
    rig.service().setPathFault(QStringLiteral("/weibo/oauth2/authorize"), StandInFault::delay(5000));
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    SinaWeiboHelper::Instance().sinaweibo().logIn();
    QTRY_VERIFY(presentedBrowser(rig.nav()) != nullptr);
    WebBrowserViewController *browser = presentedBrowser(rig.nav());
    auto *back = qobject_cast<QPushButton *>(browser->navigationItem().leftBarItem());
    QVERIFY(back);
    QTRY_VERIFY(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(recorder.events, QStringList{QStringLiteral("cancel")});
    QVERIFY(!SinaWeiboHelper::Instance().sinaweibo().isLoggingIn());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWeiboBrowserLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_weibo_browser_login.moc"
