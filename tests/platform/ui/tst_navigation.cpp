// Navigation stack and modal presentations: the appearance calls each step fires, who stays
// alive, the bar that the delegate hides per screen, and steps that wait for each other.
#include "platform/Analytics.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "support/ScreenRig.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {
// Screens and the bar rule write to this one list, so the order between appearance calls and
// delegate calls can be compared as a single string.
QStringList g_events;
// Names of the screens that now exist. It is a set, so two living screens of one name would count
// as one, and the first to die would remove the name for both. Names must therefore be unique
// within a test.
QSet<QString> g_alive;

// Notes each call as "name.call" and its own lifetime in g_alive. The animated flag is left out of
// the text, so an instant and an animated run can be held against the same expected string.
class Screen : public ViewController {
public:
    explicit Screen(const QString &name) : name_(name)
    {
        setObjectName(name);
        g_alive.insert(name);
    }
    ~Screen() override { g_alive.remove(name_); }

protected:
    void viewDidLoad() override { g_events << name_ + ".load"; }
    void viewWillAppear(bool) override { g_events << name_ + ".willAppear"; }
    void viewDidAppear(bool) override { g_events << name_ + ".didAppear"; }
    void viewWillDisappear(bool) override { g_events << name_ + ".willDisappear"; }
    void viewDidDisappear(bool) override { g_events << name_ + ".didDisappear"; }

private:
    QString name_;
};

// A screen whose page view the analytics log.
class PagedScreen final : public Screen {
public:
    PagedScreen(const QString &name, const QString &page) : Screen(name) { setPageName(page); }
};

// The screen class the bar rule hides the bar for.
class MainScreen final : public Screen {
public:
    // The type is what counts, not the name: BarRule picks this screen out with dynamic_cast.
    MainScreen() : Screen(QStringLiteral("Main")) {}
};

// The bar rule of the application delegate, on a class of our own: hidden over MainScreen
// (not animated the first time, animated afterwards), shown animated over anything else.
class BarRule final : public NavigationControllerDelegate {
public:
    // A trailing "~" in the event marks an animated bar change. hiddenOnce_ doubles as the
    // animation flag: at launch it is false, giving "hide", and a later return to Main gives
    // "hide~".
    void willShowViewController(NavigationController *nav, ViewController *vc, bool) override
    {
        g_events << QStringLiteral("willShow:") + vc->objectName();
        if (dynamic_cast<MainScreen *>(vc)) {
            g_events << (hiddenOnce_ ? QStringLiteral("hide~") : QStringLiteral("hide"));
            nav->setNavigationBarHidden(true, hiddenOnce_);
            hiddenOnce_ = true;
        } else {
            g_events << QStringLiteral("show~");
            nav->setNavigationBarHidden(false, true);
        }
    }
    void didShowViewController(NavigationController *, ViewController *vc, bool) override
    {
        g_events << QStringLiteral("didShow:") + vc->objectName();
    }

private:
    // Lasts as long as the rule does, so cleanup() has to assign a fresh BarRule to get the
    // unanimated first hide back.
    bool hiddenOnce_ = false;
};

// Lists the stack from the root up, so B pushed on Main reads "Main B".
QString stackNames(NavigationController *nav)
{
    QStringList names;
    for (ViewController *c : nav->viewControllers())
        names << c->objectName();
    return names.join(QLatin1Char(' '));
}

}

// init() puts a fresh stack with MainScreen at its root into a shown window, so the launch events
// are already in g_events when a test starts. Tests then drive the stack and call settle() before
// they look at the outcome of animated steps. cleanup() destroys the window and checks that no
// screen outlived it, which makes each test a leak check as well.
class TestNavigation final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UiStyle::apply(*qApp); }
    void init()
    {
        // Cleared before the window is built and not after, because the launch test reads the
        // events that building and showing it produce.
        g_events.clear();
        window_ = std::make_unique<PhoneWindow>();
        nav_ = new NavigationController(new MainScreen);
        // The delegate has to be set before the controller goes into the window, or the launch
        // would not ask it and the bar would not be hidden for Main.
        nav_->setDelegate(&rule_);
        window_->setRootViewController(nav_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup()
    {
        // Steps still running or queued must end first, so that the window is not torn down in the
        // middle of a transition.
        QVERIFY(settle());
        window_.reset();
        // Objects given to deleteLater() die only when this event is delivered. Without the call
        // their names could still be in g_alive and look like leaks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The message lists the names of the screens still alive.
        QVERIFY2(g_alive.isEmpty(), qPrintable(QStringList(g_alive.values()).join(',')));
        rule_ = BarRule();
    }

    void launchHidesTheBarWithoutAnimation()
    {
        // The delegate is asked before the root loads its view, so the bar is settled before the
        // screen appears. didShow comes last.
        QCOMPARE(g_events.join(' '),
                 QStringLiteral("willShow:Main hide Main.load Main.willAppear Main.didAppear didShow:Main"));
        QVERIFY(nav_->isNavigationBarHidden());
        // With the bar hidden the screen gets the full height. With the bar shown it is 416, which
        // is 44 less.
        QCOMPARE(nav_->topViewController()->geometry().height(), 460);
    }

    // A script is a list of steps parted by ";", each an operation and perhaps a screen name.
    // push, pop and root act on the window's stack, mpush and mpop on the presented one. In the
    // stacks column " | " parts the two, so "Main | M" means M is presented over Main.
    void sequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("stacks");
        QTest::addColumn<bool>("barHidden");
        struct Row {
            const char *name, *script, *events, *stacks;
            bool barHidden;
        };
        // Expected events are complete, so a call that is missing, repeated or out of order fails
        // the row. In the pop to root, B gets no further calls, since it is never uncovered. Steps
        // on a modal show no willShow or didShow, because the modal stack has no delegate.
        const Row rows[] = {
            {"push", "push B",
             "B.load willShow:B show~ Main.willDisappear B.willAppear Main.didDisappear B.didAppear didShow:B", "Main B",
             false},
            {"push then pop", "push B; pop",
             "B.load willShow:B show~ Main.willDisappear B.willAppear Main.didDisappear B.didAppear didShow:B "
             "willShow:Main hide~ B.willDisappear Main.willAppear B.didDisappear Main.didAppear didShow:Main",
             "Main", true},
            {"pop to root skips the middle", "push B; push C; root",
             "B.load willShow:B show~ Main.willDisappear B.willAppear Main.didDisappear B.didAppear didShow:B "
             "C.load willShow:C show~ B.willDisappear C.willAppear B.didDisappear C.didAppear didShow:C "
             "willShow:Main hide~ C.willDisappear Main.willAppear C.didDisappear Main.didAppear didShow:Main",
             "Main", true},
            {"pop on the root alone does nothing", "pop", "", "Main", true},
            {"modal covers and uncovers the stack", "push B; present M; dismiss M",
             "B.load willShow:B show~ Main.willDisappear B.willAppear Main.didDisappear B.didAppear didShow:B "
             "B.willDisappear M.load M.willAppear B.didDisappear M.didAppear "
             "M.willDisappear B.willAppear M.didDisappear B.didAppear",
             "Main B", false},
            {"dismissing from deep inside closes the whole modal stack", "present M; mpush N; dismiss N",
             "Main.willDisappear M.load M.willAppear Main.didDisappear M.didAppear "
             "N.load M.willDisappear N.willAppear M.didDisappear N.didAppear "
             "N.willDisappear Main.willAppear N.didDisappear Main.didAppear",
             "Main", true},
            {"the presenter may dismiss too", "present M; dismiss Main",
             "Main.willDisappear M.load M.willAppear Main.didDisappear M.didAppear "
             "M.willDisappear Main.willAppear M.didDisappear Main.didAppear",
             "Main", true},
            {"pop inside a modal", "present M; mpush N; mpop",
             "Main.willDisappear M.load M.willAppear Main.didDisappear M.didAppear "
             "N.load M.willDisappear N.willAppear M.didDisappear N.didAppear "
             "N.willDisappear M.willAppear N.didDisappear M.didAppear",
             "Main | M", true},
            {"a second modal is refused", "present M; present X",
             "Main.willDisappear M.load M.willAppear Main.didDisappear M.didAppear", "Main | M", true},
            {"steps after a modal", "push B; present M; dismiss M; push C; pop",
             "B.load willShow:B show~ Main.willDisappear B.willAppear Main.didDisappear B.didAppear didShow:B "
             "B.willDisappear M.load M.willAppear B.didDisappear M.didAppear "
             "M.willDisappear B.willAppear M.didDisappear B.didAppear "
             "C.load willShow:C show~ B.willDisappear C.willAppear B.didDisappear C.didAppear didShow:C "
             "willShow:B show~ C.willDisappear B.willAppear C.didDisappear B.didAppear didShow:B",
             "Main B", false},
        };
        // Each script runs twice: step by step without animation, and animated with every step
        // asked for at once, which makes each one wait for the one before.
        for (const Row &r : rows) {
            QTest::addRow("%s/instant", r.name) << r.script << r.events << r.stacks << r.barHidden;
            // The " ~" at the end of the script asks for animation. The expected events are the
            // same as in the instant row, so animation may change neither their order nor their
            // number.
            QTest::addRow("%s/animated", r.name) << QString::fromLatin1(r.script) + QStringLiteral(" ~") << r.events
                                                 << r.stacks << r.barHidden;
        }
    }

    void sequences()
    {
        QFETCH(QString, script);
        QFETCH(QString, events);
        QFETCH(QString, stacks);
        QFETCH(bool, barHidden);
        const bool animated = script.endsWith(QStringLiteral(" ~"));
        // Takes the two characters of the marker off again, so "push B ~" is parsed as "push B".
        if (animated)
            script.chop(2);

        // Drops the launch events, so the expected text covers the script alone.
        g_events.clear();
        // Finds screens by name for the dismiss step. The pointers turn null when a screen dies,
        // so a script that names a dead or unknown screen fails with that name and does not crash.
        QHash<QString, QPointer<ViewController>> screens{{QStringLiteral("Main"), nav_->topViewController()}};
        QPointer<NavigationController> modal;
        for (const QString &step : script.split(';', Qt::SkipEmptyParts)) {
            const QStringList words = step.trimmed().split(' ');
            // value(1) gives an empty string for steps without a name, such as "pop", where at(1)
            // would be out of range.
            const QString op = words.at(0), name = words.value(1);
            if (op == "push" || op == "mpush") {
                auto *s = new Screen(name);
                screens.insert(name, s);
                (op == "push" ? nav_.data() : modal.data())->pushViewController(s, animated);
            } else if (op == "pop") {
                nav_->popViewControllerAnimated(animated);
            } else if (op == "mpop") {
                modal->popViewControllerAnimated(animated);
            } else if (op == "root") {
                nav_->popToRootViewControllerAnimated(animated);
            } else if (op == "present") {
                auto *s = new Screen(name);
                screens.insert(name, s);
                auto *wrapper = new NavigationController(s);
                // Keeps the first wrapper while it lives. In "a second modal is refused" the
                // wrapper of X must not take the place of the one that is really shown. After a
                // dismissal has destroyed it, the pointer is null and the next wrapper is taken.
                if (!modal)
                    modal = wrapper;
                // For the second present the top screen is still Main, which already has a modal
                // over it, so the request is refused. X must then be destroyed too, as the check
                // of living screens allows only Main and M.
                nav_->topViewController()->presentViewController(wrapper, animated);
            } else if (op == "dismiss") {
                QVERIFY2(screens.value(name), qPrintable(name));
                // The named screen can be the presented one, one deeper in the modal stack, or the
                // presenter. The rows expect the whole modal to close in all three cases.
                screens.value(name)->dismissViewControllerAnimated(animated);
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            // An instant step has to be finished when its call returns. Animated steps are not
            // held to this, as they are meant to queue up behind each other.
            if (!animated)
                QVERIFY(!TransitionQueue::isBusy());
        }
        // In the animated run this is the first wait, so the whole script has been requested
        // before the queue is drained.
        QVERIFY(settle());

        QCOMPARE(g_events.join(' '), events);
        QString shown = stackNames(nav_);
        if (auto *presented = qobject_cast<NavigationController *>(nav_->presentedViewController()))
            shown += QStringLiteral(" | ") + stackNames(presented);
        QCOMPARE(shown, stacks);
        // Popped and dismissed screens are gone; the others live.
        QStringList alive = g_alive.values();
        // A set has no fixed order, so both lists are sorted before they are compared.
        alive.sort();
        // Turns the stacks text into plain names: "Main | M" becomes "Main M", then Main and M.
        QStringList expectedAlive = QString(stacks).remove(QStringLiteral("| ")).split(' ');
        expectedAlive.sort();
        QCOMPARE(alive, expectedAlive);
        QCOMPARE(nav_->isNavigationBarHidden(), barHidden);
        // The screen must give up the bar's 44 pixels when the bar is shown and get them back when
        // it is hidden.
        QCOMPARE(nav_->topViewController()->height(), barHidden ? 460 : 416);
        QCOMPARE(nav_->navigationBar()->isVisible(), !barHidden);
    }

    // A named page is logged from the screen's coming on screen to its going off, once each.
    void pageViewFollowsAppearance()
    {
        TestContext context;
        // The log may already hold records, so only those added after this point are examined.
        const qsizetype before = Analytics::Instance().records().size();
        nav_->pushViewController(new PagedScreen(QStringLiteral("B"), QStringLiteral("page_b")), false);
        QVERIFY(settle());
        nav_->popViewControllerAnimated(false);
        QVERIFY(settle());
        QStringList pages;
        const QList<Analytics::Record> &records = Analytics::Instance().records();
        for (qsizetype i = before; i < records.size(); ++i)
            if (records.at(i).id == QLatin1String("page_b"))
                pages << records.at(i).type;
        // Comparing the whole list proves the order and also that neither record was written
        // twice.
        QCOMPARE(pages, (QStringList{QStringLiteral("page_begin"), QStringLiteral("page_end")}));
    }

    void modalWaitsForARunningPush()
    {
        auto *b = new Screen(QStringLiteral("B"));
        nav_->pushViewController(b, true);
        QVERIFY(nav_->isInTransition());
        b->presentViewController(new NavigationController(new Screen(QStringLiteral("M"))), true);
        // The push is still running, so the request has been accepted but nothing is presented
        // yet.
        QVERIFY(!nav_->presentedViewController());
        QTRY_VERIFY(!nav_->isInTransition());
        QTRY_VERIFY(nav_->presentedViewController());
        // B was asked to present, yet the presenter is the stack that holds it, because the modal
        // covers the whole stack and not just B.
        QCOMPARE(nav_->presentedViewController()->presentingViewController(), nav_.data());
        QVERIFY(settle());
        QCOMPARE(b->appearance(), ViewController::Appearance::Disappeared);
        // Shows that the two steps did not overlap: B had fully appeared before M began to.
        QVERIFY(g_events.indexOf(QStringLiteral("B.didAppear")) < g_events.indexOf(QStringLiteral("M.willAppear")));
    }

    void pushedScreenSlidesInFromTheRight()
    {
        auto *b = new Screen(QStringLiteral("B"));
        nav_->pushViewController(b, true);
        // A third of the way in, the screen should be strictly between its start at the right
        // edge, 320, and its resting place at 0.
        QTest::qWait(ViewController::kAnimationMs / 3);
        QVERIFY(nav_->isInTransition());
        QVERIFY(b->x() > 0 && b->x() < 320);
        QTRY_VERIFY(!nav_->isInTransition());
        QCOMPARE(b->pos(), QPoint(0, 0));
        QVERIFY(b->isVisible());
        // The covered screen stays in the stack but is hidden once the slide is over.
        QVERIFY(!nav_->viewControllers().first()->isVisible());
    }

    void backButtonPopsAndBarItemsFollowTheTopScreen()
    {
        auto *b = new Screen(QStringLiteral("B"));
        // The markup is there on purpose: the title must appear letter by letter as plain text and
        // not as bold type.
        b->setTitle(QStringLiteral("<b>线路</b>"));
        auto *right = new QPushButton(QStringLiteral("筛选"));
        b->navigationItem().setRightBarItem(right);
        nav_->pushViewController(b, false);
        QVERIFY(settle());  // the bar slides back in
        NavigationBar *bar = nav_->navigationBar();
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("<b>线路</b>"));
        QCOMPARE(bar->titleLabel()->textFormat(), Qt::PlainText);
        QVERIFY(bar->backButton()->isVisible());
        // While its screen is on top, the item is a child of the bar. When another screen covers
        // it, the item goes back to its own screen, so that the two are destroyed together.
        QCOMPARE(right->parentWidget(), bar);
        QVERIFY(right->isVisible());

        auto *c = new Screen(QStringLiteral("C"));
        auto *left = new QPushButton(QStringLiteral("关闭"));
        c->navigationItem().setLeftBarItem(left);
        nav_->pushViewController(c, false);
        QVERIFY(!bar->backButton()->isVisible());  // a left item replaces it
        QVERIFY(!right->isVisible());
        QCOMPARE(right->parentWidget(), b);  // given back to its screen

        nav_->popViewControllerAnimated(false);
        // Popping C brings B's item back into the bar, so lending and returning must work
        // repeatedly.
        QVERIFY(right->isVisible());
        QPointer<QPushButton> leftGone(left);
        // The popped screen is waiting for deferred deletion. Delivering it now shows that the
        // left item had been returned to C and not left behind in the bar.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!leftGone);  // went with its screen

        // B has no left item, so the bar's own back button is in use again. The click leaves Main
        // alone, for which the rule hides the bar.
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(nav_->viewControllers().size(), 1);
        QVERIFY(nav_->isNavigationBarHidden());
    }

    void viewLoadsLazilyAtTheApplicationFrameSize()
    {
        auto *b = new Screen(QStringLiteral("B"));
        QVERIFY(!b->isViewLoaded());
        // The first call of view() loads the view, before the screen belongs to any stack. It gets
        // the full 320 by 460, as no bar takes room yet.
        QCOMPARE(b->view()->size(), QSize(320, 460));
        QVERIFY(b->isViewLoaded());
        g_events.clear();
        nav_->pushViewController(b, false);
        QVERIFY(settle());
        // The view was loaded above, so the push must not load it a second time. It only resizes
        // it to the 416 left under the bar.
        QVERIFY(!g_events.contains(QStringLiteral("B.load")));
        QCOMPARE(b->size(), QSize(320, 416));
        QCOMPARE(b->navigationController(), nav_.data());
        nav_->popViewControllerAnimated(false);
        // b can still be read because a popped screen is deleted through a deferred event. Running
        // the event loop between the pop and this line would leave the pointer dangling.
        QVERIFY(!b->navigationController());
    }

    void contentMadeInViewDidLoadShows()
    {
        // Loaded while already on screen (the root of a window that is shown) and when pushed.
        struct Labelled final : ViewController {
            QPointer<QLabel> label;
            // The label is never shown explicitly. In Qt a child added to a parent that is already
            // visible stays hidden until it is shown, so the controller has to take care of
            // content made here.
            void viewDidLoad() override { label = new QLabel(QStringLiteral("内容"), view()); }
        };
        auto *root = new Labelled;
        // The window is already on screen, so the root loads its view while visible, unlike the
        // root in init(), which is set before show().
        window_->setRootViewController(new NavigationController(root));
        QVERIFY(root->label && root->label->isVisible());
        auto *pushed = new Labelled;
        // The stack is taken from the window, because nav_ was set to the one just replaced.
        qobject_cast<NavigationController *>(window_->rootViewController())->pushViewController(pushed, false);
        QVERIFY(pushed->label && pushed->label->isVisible());
    }

private:
    std::unique_ptr<PhoneWindow> window_;
    QPointer<NavigationController> nav_;
    // The controller is given a pointer to this member, so it must outlive the window. cleanup()
    // therefore destroys the window before it resets the rule.
    BarRule rule_;
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
