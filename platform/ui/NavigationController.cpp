/*
 * Runs a stack of screens whose pushes and pops are jobs on TransitionQueue. A job changes stack_
 * only when it runs, then hands the leaving and arriving screens to transition(), which places
 * them, animates if asked, and ends in one closing step that reports to the delegate, deletes
 * popped screens and calls done. The bar's sliding runs apart from that queue: barShown_ holds its
 * visible height, and layoutStack() derives both bar and content geometry from it.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TransitionQueue.h"

#include <QResizeEvent>

NavigationController::NavigationController(ViewController *root, QWidget *parent) : ViewController(parent)
{
    content_ = new QWidget(this);
    bar_ = new NavigationBar(this);
    connect(bar_, &NavigationBar::backPressed, this, [this] { popViewControllerAnimated(true); });
    // The root enters the stack without a transition, so the delegate first hears of it from
    // viewWillAppear.
    if (root) {
        adopt(root);
        stack_.append(root);
        root->show();
    }
    updateBar();
}

NavigationController::~NavigationController()
{
    // The bar gives the item widgets back to their screens before anything goes.
    bar_->setItem(nullptr, QString());
}

void NavigationController::loadView() { ViewController::loadView(); }

// The screen becomes a hidden child of content_, where layoutStack() finds it; transition() shows
// it later.
void NavigationController::adopt(ViewController *controller)
{
    controller->setParentViewController(this);
    if (controller->parentWidget() != content_) {
        controller->hide();
        controller->setParent(content_);
    }
}

// Entries are weak pointers, so screens destroyed elsewhere are skipped and the list can be
// shorter than stack_.
QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> list;
    for (const auto &c : stack_)
        if (c)
            list.append(c);
    return list;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

ViewController *NavigationController::childForAppearance() const { return topViewController(); }

bool NavigationController::isOnScreen() const
{
    return appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
}

// A push or pop made off screen is not reported by transition(); comparing with lastShown_ catches
// up here, without repeating a screen already reported.
void NavigationController::viewWillAppear(bool animated)
{
    ViewController *top = topViewController();
    if (delegate_ && top && top != lastShown_)
        delegate_->willShowViewController(this, top, animated);
}

void NavigationController::viewDidAppear(bool) {}

void NavigationController::appearanceTransitionEnded()
{
    ViewController *top = topViewController();
    if (appearance() != Appearance::Appeared || !top || top == lastShown_)
        return;
    // Set before the delegate is called, so a nested call for the same top screen returns early.
    lastShown_ = top;
    if (delegate_)
        delegate_->didShowViewController(this, top, false);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || controller == this || stack_.contains(controller))
        return;
    adopt(controller);
    QPointer<ViewController> c(controller);
    QPointer<NavigationController> self(this);
    // The job may wait behind other transitions, so both objects are held weakly and checked when
    // it runs; a job with nothing left to do still calls done.
    TransitionQueue::enqueue(this, [self, c, animated](TransitionQueue::Done done) {
        if (!self || !c) {
            done();
            return;
        }
        self->runPush(c, animated, done);
    });
}

void NavigationController::popViewControllerAnimated(bool animated)
{
    QPointer<NavigationController> self(this);
    TransitionQueue::enqueue(this, [self, animated](TransitionQueue::Done done) {
        if (!self) {
            done();
            return;
        }
        // Counted when the job runs, not when it was asked for: two pops queued on three screens
        // keep 2, then 1. On the root alone this gives 0, which runPop ignores.
        self->runPop(int(self->viewControllers().size()) - 1, animated, done);
    });
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    QPointer<NavigationController> self(this);
    TransitionQueue::enqueue(this, [self, animated](TransitionQueue::Done done) {
        if (!self) {
            done();
            return;
        }
        self->runPop(1, animated, done);
    });
}

void NavigationController::runPush(ViewController *controller, bool animated, std::function<void()> done)
{
    ViewController *from = topViewController();
    stack_.append(controller);
    controller->view();
    transition(from, controller, Direction::Push, animated, {}, done);
}

void NavigationController::runPop(int keep, bool animated, std::function<void()> done)
{
    // Dead entries go first, so that keep counts live screens only.
    stack_.removeAll(QPointer<ViewController>());
    if (keep < 1 || stack_.size() <= keep) {
        done();
        return;
    }
    // With A, B, C and keep 1, B and C are removed, and the transition runs from C to A; B gets no
    // appearance calls from it.
    QList<ViewController *> removed;
    for (int i = keep; i < stack_.size(); ++i)
        removed.append(stack_[i]);
    ViewController *from = stack_.last();
    stack_.resize(keep);
    transition(from, stack_.last(), Direction::Pop, animated, removed, done);
}

void NavigationController::transition(ViewController *from, ViewController *to, Direction direction, bool animated,
                                      QList<ViewController *> removed, std::function<void()> done)
{
    // Read once and reused when the transition ends, so begin and end appearance calls stay paired
    // even if the state changes meanwhile.
    const bool onScreen = isOnScreen();
    animated = animated && onScreen && from;
    if (onScreen && delegate_)
        delegate_->willShowViewController(this, to, animated);
    updateBar();
    // Read after willShowViewController, because a delegate that hides or shows the bar there
    // changes the content's height.
    const QSize size = content_->size();
    to->setGeometry(0, 0, size.width(), size.height());
    to->show();
    // The moving screen lies on top: a push covers the old screen, a pop uncovers the one below.
    if (direction == Direction::Push)
        to->raise();
    else if (from)
        from->raise();
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }

    QPointer<NavigationController> self(this);
    QPointer<ViewController> f(from), t(to);
    QList<QPointer<ViewController>> gone;
    for (ViewController *r : removed)
        gone.append(r);
    // The order matters: transition_ is cleared before any callback, and popped screens get their
    // end-of-disappearance call before being detached. deleteLater keeps them alive until control
    // returns to the event loop, so code of theirs still on the call stack can finish.
    auto finish = [self, f, t, gone, onScreen, animated, done] {
        if (self) {
            self->transition_ = nullptr;
            if (f && f != self->topViewController())
                f->hide();
            if (t)
                t->move(0, 0);
            if (onScreen) {
                if (f)
                    f->endAppearanceTransition();
                if (t)
                    t->endAppearanceTransition();
            }
            for (const auto &g : gone) {
                if (!g)
                    continue;
                g->setParentViewController(nullptr);
                g->hide();
                g->deleteLater();
            }
            if (onScreen && t) {
                self->lastShown_ = t;
                if (self->delegate_)
                    self->delegate_->didShowViewController(self, t, animated);
            }
        }
        done();
    };
    if (!animated) {
        finish();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    transition_ = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    const int w = size.width();
    const bool push = direction == Direction::Push;
    // The upper screen travels the full width and the lower one a third of it. With w = 320 and p
    // = 0.5, a push puts the new screen at 160 and the old at -53; a pop puts the leaving screen
    // at 160 and the revealed one at -53.
    connect(animation, &QVariantAnimation::valueChanged, this, [f, t, w, push](const QVariant &value) {
        const double p = value.toDouble();
        if (push) {
            if (t)
                t->move(int(w * (1.0 - p)), 0);
            if (f)
                f->move(-int(w * p / 3.0), 0);
        } else {
            if (f)
                f->move(int(w * p), 0);
            if (t)
                t->move(-int(w * (1.0 - p) / 3.0), 0);
        }
    });
    connect(animation, &QVariantAnimation::finished, this, finish);
    // The arriving screen was placed at x = 0 above, so it must be moved to its starting point
    // before the animation begins.
    if (push)
        to->move(w, 0);
    else
        to->move(-w / 3, 0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavigationController::updateBar()
{
    ViewController *top = topViewController();
    // The null string, as opposed to a merely empty one, tells the bar to show no back button.
    const bool back = viewControllers().size() > 1;
    bar_->setItem(top ? &top->navigationItem() : nullptr, back ? QStringLiteral("返回") : QString());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // Stopping leaves barShown_ where it was, so a reversal continues from there: hiding at height
    // 20 runs from 20 to 0.
    if (barAnimation_)
        barAnimation_->stop();
    barHidden_ = hidden;
    const int target = hidden ? 0 : NavigationBar::kHeight;
    if (!animated || !isVisible() || barShown_ == target) {
        barShown_ = target;
        layoutStack();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    barAnimation_ = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(barShown_);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        barShown_ = v.toInt();
        layoutStack();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] { barAnimation_ = nullptr; });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect NavigationController::contentRect() const { return {0, barShown_, width(), height() - barShown_}; }

void NavigationController::layoutStack()
{
    // The bar keeps its full height and slides up: at barShown_ = 20 its top is at -24 and the
    // content starts at 20.
    bar_->setGeometry(0, barShown_ - NavigationBar::kHeight, width(), NavigationBar::kHeight);
    bar_->setVisible(barShown_ > 0);
    const QRect r = contentRect();
    content_->setGeometry(r);
    for (QObject *child : content_->children())
        if (auto *c = qobject_cast<ViewController *>(child))
            c->setGeometry(c->x(), 0, r.width(), r.height());
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutStack();
}
