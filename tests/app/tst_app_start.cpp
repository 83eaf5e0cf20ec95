// The application's launch with the real delegate against the stand-in service: the window
// and its stack, the bar hidden over the main page only, WeChat registration, analytics with
// the distribution channel, the first traffic, and WeChat share results.
#include "uikit/KitTestTools.h"
#include "StandInService.h"
#include "support/StandInFixture.h"
#include "support/FakeWeChatClient.h"
#include "support/FileModes.h"
#include "support/TestContext.h"

#include "app/AppOptions.h"
#include "app/WandeloAppDelegate.h"
#include "browse/detail/RouteDetailViewController.h"
#include "core/BuildConfig.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UiStyle.h"
#include "model/CityTable.h"
#include "model/WandeloInfo.h"
#include "uikit/RouteDetailOpener.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/favourites/FavoritesViewController.h"
#include "user/orders/OrderManagerViewController.h"

#include <QCommandLineParser>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Stands in for any screen other than the main page, so that the tests can push something over it.
// It is told from the main page by its class alone, and its title gives the shown bar something to
// display.
class OtherScreen final : public ViewController {
public:
    OtherScreen() { setTitle(QStringLiteral("线路列表")); }
};

// Picks the share results out of everything the analytics has recorded, in recording order, by
// matching both the record type and the event id. Nothing is cleared here, so the first exact
// comparison in weChatShareResults() holds only while no earlier share event is on record.
QStringList shareLabels()
{
    QStringList labels;
    for (const Analytics::Record &r : Analytics::Instance().records())
        if (r.type == QLatin1String("event") && r.id == QLatin1String("share_event"))
            labels << r.label;
    return labels;
}
}

// Each test function, and each row of a data-driven one, runs between its own init() and
// cleanup(), with a new fixture, WeChat client and delegate. The delegate is only constructed
// there; a test that needs the running program calls didFinishLaunchingWithOptions() itself, which
// leaves it room to change the surroundings first.
class TestAppStart final : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(); the style belongs to the application object, which
    // outlives all the tests.
    void initTestCase() { UiStyle::apply(*qApp); }
    void init()
    {
        f_ = std::make_unique<StandInFixture>();
        QVERIFY(f_->ok);
        // Forces the answer to "reachable", so the result does not depend on the machine's
        // network. withoutNetworkTheMainPageAlerts() turns it to false before it launches.
        AppContext::instance().reachability().setForced(true);
        // A departure city from an earlier run: the main page neither locates nor opens the picker.
        Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(350200));
        // Installed before any launch, so that the registration made during the launch reaches the
        // fake and is kept in its registeredAppIds.
        wechat_ = FakeWeChatClient::install();
        delegate_ = std::make_unique<WandeloAppDelegate>();
    }
    void cleanup()
    {
        // Lets pending work finish while the delegate, the window and the service still exist.
        KitTestTools::settle();
        // An alert may still be up, as after the launch without a network, where it is a child of
        // the delegate's window. It is dismissed before that window goes, so the next test can
        // count visible alerts from zero.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismiss();
        delegate_.reset();
        // Objects given to deleteLater() would otherwise wait for an event loop to return. Sending
        // the deferred deletions now destroys them while the fixture is still there, which is why
        // the fixture is reset last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f_.reset();
    }

    // The command line: setting options go to the settings, --screen picks the screen class and
    // refuses any other size.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("serviceUrl");
        QTest::addColumn<bool>("refused");
        // The enum values travel as plain ints, the type of the "screen" column, and commandLine()
        // casts the parsed value the same way. The smaller screen is also what is expected when no
        // size is given.
        const int small = int(DeviceProfile::Kind::Phone480), tall = int(DeviceProfile::Kind::Phone568);
        QTest::newRow("nothing") << QStringList() << small << QString() << false;
        QTest::newRow("taller screen") << QStringList{"--screen", "320x568"} << tall << QString() << false;
        QTest::newRow("smaller screen, with =") << QStringList{"--screen=320x480"} << small << QString() << false;
        // The capital X shows that the size is matched without regard to case. Nothing connects to
        // the address: the row only follows it into the settings.
        QTest::newRow("service and screen") << QStringList{"--service-url", "http://127.0.0.1:1/", "--screen", "320X568"}
                                            << tall << "http://127.0.0.1:1/" << false;
        // A refused size sets the error and leaves the screen at its default, so 640x960 still
        // reads as the 480-point kind.
        QTest::newRow("unknown size") << QStringList{"--screen", "640x960"} << small << QString() << true;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, screen);
        QFETCH(QString, serviceUrl);
        QFETCH(bool, refused);
        QCommandLineParser parser;
        AppOptions::addTo(parser);
        // parse() only reports success or failure, where process() would end the test program on a
        // bad command line. It takes the first entry as the program's name, so one is put in front
        // of the arguments.
        QVERIFY(parser.parse(QStringList{QStringLiteral("wandelo")} + arguments));
        const AppOptions options = AppOptions::read(parser);
        // A refusal is known by a non-empty error text, not by the parser: "--screen 640x960"
        // parses well and is turned down only when the options are read.
        QCOMPARE(!options.error.isEmpty(), refused);
        QCOMPARE(int(options.screen), screen);
        QCOMPARE(options.settings.value(QStringLiteral("service-url")), serviceUrl);
    }

    // --help says in a sentence what each option does, not only its name.
    void helpDescribesTheOptions()
    {
        QCommandLineParser parser;
        AppOptions::addTo(parser);
        const QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        int described = 0;
        for (const QString &line : lines) {
            const QString trimmed = line.trimmed();
            // Keeps only lines that begin an option. Wrapped description lines do not start with
            // two dashes, and an option with a short form starts with one, as in "-h, --help".
            if (!trimmed.startsWith(QLatin1String("--")) || trimmed.startsWith(QLatin1String("--help")))
                continue;
            // From "--screen <WxH>  Some words here" this takes "--screen" and drops the two
            // dashes, leaving "screen".
            const QString name = trimmed.section(QLatin1Char(' '), 0, 0).mid(2);
            // The description is all that follows the first '>', the end of the value's name. An
            // option line without a value has no '>', gives an empty description and fails the
            // check below.
            const QString description = trimmed.section(QLatin1Char('>'), 1).trimmed();
            // Two spaces mean at least three words. The whole help line is printed on failure, to
            // show which option is at fault.
            QVERIFY2(description.count(QLatin1Char(' ')) >= 2 && description != name, qPrintable(line));
            ++described;
        }
        // Without this lower bound the test would pass if the help layout changed and the loop
        // matched no line at all.
        QVERIFY(described >= 10);
        QVERIFY(parser.helpText().contains(QLatin1String("--screen <WxH>")));
        QVERIFY(parser.helpText().contains(QLatin1String("320x568")));
    }

    // --help, --version and a command line that cannot be used are answered before the
    // application object; Qt's own arguments are left to it.
    void answersBeforeLaunch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");  // -1: the application runs
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("nothing") << QStringList() << -1 << QString() << QString();
        QTest::newRow("settings") << QStringList{"--service-url", "http://127.0.0.1:1/", "--screen", "320x568"} << -1
                                  << QString() << QString();
        // Options the program does not define itself must not be reported as unknown here, with
        // one dash, with a separate value or with "=".
        QTest::newRow("Qt's own") << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse"} << -1 << QString()
                                  << QString();
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: wandelo [options]" << QString();
        // The help request is found although it stands behind an argument of Qt's and its value.
        QTest::newRow("help among others") << QStringList{"-platform", "offscreen", "-h"} << 0 << "--service-url <url>"
                                           << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0 << "wandelo " WANDELO_TEST_VERSION "\n" << QString();
        QTest::newRow("unknown option") << QStringList{"--colour", "blue"} << 2 << QString()
                                        << "wandelo: Unknown option 'colour'.";
        QTest::newRow("missing value") << QStringList{"--service-url"} << 2 << QString() << "Missing value after";
        QTest::newRow("unknown screen") << QStringList{"--screen", "1x1"} << 2 << QString() << "unknown screen size";
    }
    void answersBeforeLaunch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The program name is given as a full path, while the expected texts say "Usage: wandelo"
        // and "wandelo: Unknown option", so the answer must use the last part of the path only.
        const std::optional<AppOptions::Answer> answer =
            AppOptions::answerBeforeLaunch(QStringList{QStringLiteral("/opt/x/wandelo")} + arguments);
        // No answer at all is mapped to -1, the table's sign for a launch that goes on; there is
        // then no text to compare.
        QCOMPARE(answer ? answer->exitCode : -1, exitCode);
        if (!answer)
            return;
        QVERIFY2(answer->out.contains(out), qPrintable(answer->out));
        QVERIFY2(answer->err.contains(err), qPrintable(answer->err));
        // An empty expected text is contained in any output, so the checks above cannot notice
        // unwanted text. Comparing emptiness does: help must leave the error stream empty, and an
        // error must leave the normal output empty.
        QCOMPARE(answer->out.isEmpty(), out.isEmpty());
        QCOMPARE(answer->err.isEmpty(), err.isEmpty());
    }

    // The program itself answers --help and a bad option where there is no display at all.
    void executableAnswersWithoutADisplay()
    {
        // QT_QPA_PLATFORM is removed along with the two display variables, because a test run may
        // set it to a platform that needs no display, and the child would then start without
        // trouble even if it answered too late.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // Runs the built executable with the reduced environment and returns its exit code, normal
        // output and error output, waiting up to 30 seconds for it to end.
        const auto run = [&](const QStringList &arguments) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(WANDELO_EXECUTABLE), arguments);
            [[maybe_unused]] const bool finished = process.waitForFinished(30000);
            return std::make_tuple(process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                                   QString::fromLocal8Bit(process.readAllStandardError()));
        };
        const auto [helpCode, help, helpErr] = run({QStringLiteral("--help")});
        QCOMPARE(helpCode, 0);
        QVERIFY2(help.contains(QLatin1String("--service-url <url>")), qPrintable(help + helpErr));
        // A Qt program that creates its application object without a display complains about the
        // display. The missing word shows that the answer was given before that point.
        QVERIFY2(!helpErr.contains(QLatin1String("display")), qPrintable(helpErr));
        const auto [badCode, badOut, bad] = run({QStringLiteral("--no-such-option")});
        QCOMPARE(badCode, 2);
        QVERIFY2(bad.contains(QLatin1String("Unknown option 'no-such-option'")), qPrintable(bad));
        QVERIFY(!bad.contains(QLatin1String("display")));
    }

    void launchBuildsTheWindowAroundTheMainPage()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        PhoneWindow *window = delegate_->window();
        QVERIFY(window && window->isVisible());
        NavigationController *nav = delegate_->rootNavigationController();
        QCOMPARE(window->rootViewController(), nav);
        // The stack holds the main page and nothing else, so the main page is the root that
        // popToRoot returns to in barHidingPerScreen().
        QCOMPARE(nav->viewControllers(), QList<ViewController *>{delegate_->mainPageViewController()});
        QCOMPARE(nav->delegate(), delegate_.get());
        QCOMPARE(nav->navigationBar()->backgroundImage().image(), Images::named(QStringLiteral("common_navigationbar_bg")));
        // Guards the comparison above, which could also succeed with no picture on either side.
        QVERIFY(!nav->navigationBar()->backgroundImage().isNull());
        // The first hide, at launch, is not animated.
        QVERIFY(nav->isNavigationBarHidden());
        QVERIFY(!nav->isAnimating());

        // Comparing the whole list also proves that the launch registers once and not repeatedly.
        QCOMPARE(wechat_->registeredAppIds, QStringList{BuildConfig::weChatAppId()});
        QCOMPARE(WeChatClient::Instance().appId(), BuildConfig::weChatAppId());
        // The expected channel is read from the same resource the program uses, so the test holds
        // for whatever channel is packaged. The file is compared whole, including any line break
        // at its end.
        QFile channel(AppContext::instance().paths().resource(QStringLiteral("PublishChannel")));
        QVERIFY(channel.open(QIODevice::ReadOnly));
        QVERIFY(Analytics::Instance().isStarted());
        QCOMPARE(Analytics::Instance().channelId(), QString::fromUtf8(channel.readAll()));

        // The main page's creation sent the first traffic.
        QTRY_VERIFY(!f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).isEmpty());
        // The counterpart of withoutNetworkTheMainPageAlerts(): with the network forced to
        // reachable, the launch raises no alert.
        QVERIFY(AlertView::visibleAlerts().isEmpty());

        // The web engine is neither linked into the program nor loaded by its launch, and no
        // network monitor backend is: the main page's reachability question read the kernel's
        // route tables.
        KitTestTools::settle();
        // The kernel lists here every file mapped into this process, which runs the real delegate
        // itself. Libraries opened at run time appear as well as linked ones, so the check covers
        // both ways the engine could come in. It follows settle() so that work put off by the
        // launch has had its turn.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libQt6WebEngine"));
        QVERIFY(!mapped.contains("wandelo_webengine"));
        QVERIFY(!mapped.contains("/networkinformation/"));
    }

    void withoutNetworkTheMainPageAlerts()
    {
        // Must come before the launch, since the alert is expected as soon as
        // didFinishLaunchingWithOptions() returns, with no waiting in between.
        AppContext::instance().reachability().setForced(false);
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView *alert = AlertView::visibleAlerts().first();
        QCOMPARE(alert->title(), QStringLiteral("网络不可用"));
        QCOMPARE(alert->message(), QStringLiteral("请连接到移动网或WIFI"));
        QCOMPARE(alert->parentWidget(), delegate_->window());
        // Waits for the traffic to end before looking at the list; a service call sent a little
        // late would otherwise be missed.
        QVERIFY(f_->waitUntilQuiet());
        // No service call; the view still asks for the version file and the built-in banners'
        // pictures.
        for (const StandInRequest &r : f_->service->requests())
            QVERIFY2(r.path != QLatin1String("/app.php"), qPrintable(r.method));
    }

    void missingChannelStartsWithoutOne()
    {
        // Lives to the end of the function, so the folder still exists, and is still empty, while
        // the launch looks for the channel file in it.
        QTemporaryDir emptyResources;
        const QByteArray previous = qgetenv("WANDELO_RESOURCES");
        // The variable points to the empty folder only while the context is rebuilt and is put
        // back at once, so the change does not reach the tests that follow.
        qputenv("WANDELO_RESOURCES", emptyResources.path().toUtf8());
        f_->ctx->rebuild();
        qputenv("WANDELO_RESOURCES", previous);
        // The network answer and the WeChat fake from init() were set before the rebuild, so both
        // are set up again for the new context before the launch.
        AppContext::instance().reachability().setForced(true);
        wechat_ = FakeWeChatClient::install();
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        QVERIFY(Analytics::Instance().isStarted());
        // Null, not merely empty: a missing file is kept apart from a file that is there with
        // nothing in it.
        QVERIFY(Analytics::Instance().channelId().isNull());
        QVERIFY(delegate_->window()->isVisible());
    }

    // Steps on the root stack, not animated themselves, so that only the bar may animate.
    void barHidingPerScreen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("hidden");    // after each step
        QTest::addColumn<QList<bool>>("animated");  // whether the bar slid in that step
        QTest::newRow("push shows, pop hides, both animated")
            << QStringList{"push", "pop"} << QList<bool>{false, true} << QList<bool>{true, true};
        // The pop goes from the second pushed screen back to the first, not to the main page, so
        // the bar stays shown and only the very first push slides it.
        QTest::newRow("deeper pushes keep it shown")
            << QStringList{"push", "push", "pop"} << QList<bool>{false, false, false}
            << QList<bool>{true, false, false};
        QTest::newRow("pop to root hides it animated")
            << QStringList{"push", "push", "popToRoot"} << QList<bool>{false, false, true}
            << QList<bool>{true, false, true};
        // Guards against the unanimated hide of the launch being repeated: the second return to
        // the main page must slide the bar just as the first does. Each list needs one entry per
        // step, as the test reads them by the step's index.
        QTest::newRow("every later return hides it animated")
            << QStringList{"push", "pop", "push", "pop"} << QList<bool>{false, true, false, true}
            << QList<bool>{true, true, true, true};
    }
    void barHidingPerScreen()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, hidden);
        QFETCH(QList<bool>, animated);
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        NavigationController *nav = delegate_->rootNavigationController();
        // Lets the launch finish first, so that an animation seen in the loop belongs to a step.
        KitTestTools::settle();
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps[i];
            if (step == QLatin1String("push"))
                nav->pushViewController(new OtherScreen, false);
            else if (step == QLatin1String("pop"))
                nav->popViewControllerAnimated(false);
            else
                nav->popToRootViewControllerAnimated(false);
            // The order of these checks matters. The wanted state is awaited, then the animation
            // is looked for at once, while it can still be running; only after settling is the bar
            // widget's own visibility compared.
            QTRY_COMPARE(nav->isNavigationBarHidden(), hidden[i]);
            QCOMPARE(nav->isAnimating(), animated[i]);
            KitTestTools::settle();
            QCOMPARE(nav->navigationBar()->isVisible(), !hidden[i]);
        }
    }

    // Screens outside route browsing open a route's detail through the hand-over the launch fills.
    void routeDetailOpensFromOtherAreas()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        NavigationController *nav = delegate_->rootNavigationController();
        auto *from = new OtherScreen;
        nav->pushViewController(from, false);
        KitTestTools::settle();
        WandeloInfo route;
        route.routeID = 10002;
        // The true result says that the opener took the route; the checks below make sure that the
        // right screen, with the right route, ended up on top of the same stack.
        QVERIFY(RouteDetailOpener::Instance().push(from, route, false));
        KitTestTools::settle();
        auto *detail = qobject_cast<RouteDetailViewController *>(nav->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->routeInfo().routeID, 10002);
        // A screen on no navigation stack opens nothing.
        OtherScreen alone;
        QVERIFY(!RouteDetailOpener::Instance().push(&alone, route, false));
        // The main page, the pushed screen and the detail make three; the refused push must not
        // have added a fourth.
        QCOMPARE(nav->viewControllers().size(), 3);
    }

    void mainPageOpensTheFavourites()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        KitTestTools::settle();
        // The button is looked up by its object name, so renaming it in the main page breaks this
        // test.
        auto *button = delegate_->mainPageViewController()->findChild<QAbstractButton *>(QStringLiteral("favBtn"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        KitTestTools::settle();
        QVERIFY(qobject_cast<FavoritesViewController *>(delegate_->rootNavigationController()->topViewController()));
    }

    // The account menu's "订单管理" opens the order list.
    void accountMenuOpensTheOrderList()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        // The launch has to come first, because it fills the hand-over. The list is not put on a
        // navigation stack here, so the test owns it and deletes it.
        std::unique_ptr<ViewController> list(AccountMenuHandOver::Instance().makeOrderList());
        QVERIFY(qobject_cast<OrderManagerViewController *>(list.get()));
    }

    // Share results come back through the address WeChat opens the program with.
    void weChatShareResults()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        // Drops notices recorded before this point, so the exact lists and counts below concern
        // the share results alone.
        NoticeRecorder::Instance().clear();
        QVERIFY(delegate_->handleOpenURL(wechat_->sendResultUrl(WeChatClient::Success)));
        QCOMPARE(shareLabels(), QStringList{QStringLiteral("分享到微信 成功")});
        QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("分享成功")});
        QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.2);

        // Goes through the other entry, which also takes the calling program's id, and must end in
        // the same handling. The label's second half is now the text carried by the response.
        QVERIFY(delegate_->openURL(wechat_->sendResultUrl(WeChatClient::ErrUserCancel, QStringLiteral("用户取消")),
                                   QStringLiteral("com.tencent.xin"), QVariant()));
        QCOMPARE(shareLabels().last(), QStringLiteral("分享到微信 用户取消"));
        QCOMPARE(NoticeRecorder::Instance().texts().size(), 1);  // a failed share shows no notice

        // An authorisation answer and an address of another scheme are both accepted with true,
        // yet neither is a share: the counts stay at two labels (success and cancel) and one
        // notice.
        WeChatResponse auth;
        auth.kind = WeChatResponse::Kind::Auth;
        QVERIFY(delegate_->handleOpenURL(WeChatClient::urlForResponse(WeChatClient::Instance().appId(), auth)));
        QVERIFY(delegate_->handleOpenURL(QUrl(QStringLiteral("weibo-demo-key://response?x=1"))));
        QCOMPARE(shareLabels().size(), 2);
        QCOMPARE(NoticeRecorder::Instance().texts().size(), 1);
    }

private:
    // Declared before the delegate, so that it is destroyed after it, in the same order cleanup()
    // uses.
    std::unique_ptr<StandInFixture> f_;
    std::unique_ptr<WandeloAppDelegate> delegate_;
    // Replaced at each install() and not deleted by the tests.
    FakeWeChatClient *wechat_ = nullptr;

    // What a first start leaves in the program's home (settings with the API token, the ads,
    // the usage log) is for its owner's eyes only: folders 0700, files 0600.
    void firstStartKeepsItsFilesPrivate()
    {
        QVERIFY(delegate_->didFinishLaunchingWithOptions());
        QVERIFY(f_->waitForCount(QStringLiteral("ios_config"), QStringLiteral("get_config"), 1));
        QVERIFY(f_->waitUntilQuiet());
        KitTestTools::settle();
        int files = 0;
        const QStringList wrong = notPrivate(AppContext::instance().paths().home(), &files);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(AppContext::instance().paths().preferencesFile()));
        QVERIFY(files >= 2);
    }
};

// Creates the application object before running the tests, which is why initTestCase() can already
// use qApp.
QTEST_MAIN(TestAppStart)
#include "tst_app_start.moc"
