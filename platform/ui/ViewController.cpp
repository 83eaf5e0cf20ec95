/*
 * Implements screens as widgets that load their content on first use, pass through begin and end
 * calls as they appear and disappear, and can show another screen as a modal. A modal is linked
 * through presented_ and presenter_ to its host, the topmost controller of the parent_ chain.
 * Presenting and dismissing run as TransitionQueue steps: each begins the appearance change on
 * both sides, slides the modal if animated, and ends the change in a finish callback whose done
 * call lets the next step start.
 */
#include "platform/ui/ViewController.h"

#include "platform/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"

#include <QPalette>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace {
// Slides a modal's widget vertically from top `from` to top `to` (its left edge stays at
// `left`), then runs `finished` (on the owner, so not once the owner is gone).
void slideVertically(QObject *owner, QWidget *widget, int left, int from, int to, QEasingCurve::Type curve,
                     const std::function<void()> &finished)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setDuration(ViewController::kAnimationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    // The widget is the connection's context, so deleting it mid-slide stops the moves while the
    // animation still runs on to `finished`.
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget,
                     [widget, left](const QVariant &v) { widget->move(left, v.toInt()); });
    QObject::connect(animation, &QVariantAnimation::finished, owner, finished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
}

ViewController::ViewController(QWidget *parent) : QWidget(parent), navigationItem_(new NavigationItem(this)) {}

ViewController::~ViewController()
{
    // When this widget has a parent, the modal is its sibling, and Qt's deletion of children would
    // leave it behind.
    if (presented_)
        delete presented_.data();
}

QWidget *ViewController::view()
{
    if (!viewLoaded_) {
        // Set before loading, so that a call to view() from loadView or viewDidLoad returns
        // instead of loading again.
        viewLoaded_ = true;
        // A size given earlier is kept; otherwise the application frame gives loadView and
        // viewDidLoad a size to work with.
        if (!testAttribute(Qt::WA_Resized))
            resize(DeviceProfile::current().applicationFrame().size());
        // Children made while loading show with the controller; under a widget already on
        // screen they would stay hidden, so a visible controller is hidden for the while.
        const bool shown = isVisible();
        if (shown)
            hide();
        loadView();
        viewDidLoad();
        if (shown)
            show();
    }
    return customView_ ? customView_.data() : this;
}

void ViewController::loadView()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, UiStyle::background());
    setPalette(p);
}

void ViewController::setView(QWidget *view)
{
    if (customView_ == view)
        return;
    // Deleted later, not at once, so a view can be replaced from one of its own signal handlers.
    // Passing null makes view() return the controller itself again.
    if (customView_)
        customView_->deleteLater();
    customView_ = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        // setParent hides a widget, so it has to be shown explicitly.
        view->show();
    }
}

void ViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (customView_)
        customView_->setGeometry(rect());
}

void ViewController::setTitle(const QString &title)
{
    title_ = title;
    navigationItem_->setTitle(title);
}

NavigationItem &ViewController::navigationItem() { return *navigationItem_; }

NavigationController *ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller finds the one around it and not itself.
    for (ViewController *p = parent_; p; p = p->parent_)
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    return nullptr;
}

ViewController *ViewController::presentationHost()
{
    // Follows parent_ only, not presenter_: a modal without a parent_ is its own host and can
    // present a further modal, which gives a chain of hosts.
    ViewController *host = this;
    while (host->parent_)
        host = host->parent_;
    return host;
}

ViewController *ViewController::presentingViewController() const
{
    return const_cast<ViewController *>(this)->presentationHost()->presenter_;
}

ViewController *ViewController::presentedViewController() const
{
    return const_cast<ViewController *>(this)->presentationHost()->presented_;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A repeated begin in the same direction stops here and does not reach the child. The
        // opposite direction is accepted midway, so Appearing can turn into Disappearing without
        // viewDidAppear.
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing)
            return;
        view();
        appearance_ = Appearance::Appearing;
        appearingAnimated_ = animated;
        viewWillAppear(animated);
        if (!pageName_.isEmpty())
            Analytics::Instance().beginLogPageView(pageName_);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing)
            return;
        appearance_ = Appearance::Disappearing;
        appearingAnimated_ = animated;
        viewWillDisappear(animated);
        if (!pageName_.isEmpty())
            Analytics::Instance().endLogPageView(pageName_);
    }
    if (ViewController *child = childForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // The state left by the last begin decides which hook runs; without an open transition nothing
    // happens. The child is asked for again here, and one that had no begin ignores the call.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearingAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearingAnimated_);
    } else {
        return;
    }
    if (ViewController *child = childForAppearance())
        child->endAppearanceTransition();
    appearanceTransitionEnded();
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    // Taken over at once, so that a request that waits or is refused leaks nothing.
    ViewController *host = presentationHost();
    controller->hide();
    controller->setParent(host->parentWidget() ? host->parentWidget() : host);
    QPointer<ViewController> self(this), c(controller);
    TransitionQueue::enqueue(this, [self, c, animated, completion](TransitionQueue::Done done) {
        if (!self || !c) {
            done();
            return;
        }
        ViewController *h = self->presentationHost();
        // A host holds one modal at a time. A refused controller is deleted and its completion is
        // not called, but done still is, so the queue goes on.
        if (h->presented_ || c->presenter_) {
            c->deleteLater();
            done();
            return;
        }
        // Worked out again because the host or its parent may have changed while the step waited.
        QWidget *place = h->parentWidget() ? h->parentWidget() : h;
        if (c->parentWidget() != place)
            c->setParent(place);
        h->runPresentation(c, animated, completion, done);
    });
}

void ViewController::runPresentation(ViewController *controller, bool animated, std::function<void()> completion,
                                     std::function<void()> done)
{
    presented_ = controller;
    controller->presenter_ = this;
    // A sibling is placed in the parent's coordinates, a child in this widget's own. For a host at
    // (0, 20) sized 320 x 460, a sibling slides from top 480 to 20, a child from 460 to 0.
    const bool sibling = controller->parentWidget() != this;
    const QRect frame = sibling ? geometry() : rect();
    controller->view();
    controller->setGeometry(frame);
    controller->raise();
    controller->show();

    // Under a host that is not on screen, the modal is put in place without appearance calls or a
    // slide.
    const bool onScreen = appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing;
    if (onScreen) {
        beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> self(this), c(controller);
    auto finish = [self, c, sibling, frame, onScreen, completion, done] {
        if (self && c) {
            c->move(frame.topLeft());
            // The covered host is hidden only when the modal is its sibling; hiding a parent would
            // hide the modal with it.
            if (sibling)
                self->hide();
            if (onScreen) {
                self->endAppearanceTransition();
                c->endAppearanceTransition();
            }
        }
        // Runs before done, so a transition requested by the completion waits in the queue until
        // this step has ended.
        if (completion)
            completion();
        done();
    };
    if (!animated || !onScreen) {
        finish();
        return;
    }
    controller->move(frame.left(), frame.top() + frame.height());
    slideVertically(this, controller, frame.left(), frame.top() + frame.height(), frame.top(), QEasingCurve::OutCubic,
                    finish);
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // Resolved when the step runs: the presentation may itself still be waiting in the queue.
    QPointer<ViewController> self(this);
    TransitionQueue::enqueue(this, [self, animated, completion](TransitionQueue::Done done) {
        // If A presents B and B presents C, a dismiss on A closes B and C, while one on B or C
        // closes C alone.
        ViewController *host = self ? self->presentationHost() : nullptr;
        // A controller that presents something closes that; a presented one asks its presenter.
        ViewController *presenter = !host ? nullptr : host->presented_ ? host : host->presenter_.data();
        if (!presenter || !presenter->presented_) {
            done();
            return;
        }
        presenter->runDismissal(animated, completion, done);
    });
}

void ViewController::runDismissal(bool animated, std::function<void()> completion, std::function<void()> done)
{
    QPointer<ViewController> presented = presented_;
    // Modals presented by the closing one close with it; the top one is what the user sees.
    ViewController *top = presented;
    while (top->presentationHost()->presented_)
        top = top->presentationHost()->presented_;
    const bool onScreen = top->appearance() == Appearance::Appeared || top->appearance() == Appearance::Appearing;
    // Undoes the hide made when presenting; the top modal is then raised so that it slides away
    // over this widget.
    show();
    top->raise();
    if (onScreen) {
        top->beginAppearanceTransition(false, animated);
        beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> self(this), t(top);
    auto finish = [self, presented, t, onScreen, completion, done] {
        if (self) {
            if (onScreen) {
                if (t)
                    t->endAppearanceTransition();
                self->endAppearanceTransition();
            }
            // The links are cut before done, which may start the next step at once: a waiting
            // presentation would be refused if the closed modal, not yet deleted, still counted as
            // presented.
            self->presented_ = nullptr;
        }
        if (presented) {
            presented->presenter_ = nullptr;
            presented->hide();
            // Modals further up the chain go with it, through the destructor's delete of
            // presented_.
            presented->deleteLater();
        }
        if (completion)
            completion();
        done();
    };
    if (!animated || !onScreen) {
        finish();
        return;
    }
    const QRect frame = top->geometry();
    slideVertically(this, top, frame.left(), frame.top(), frame.top() + frame.height(), QEasingCurve::InCubic, finish);
}
