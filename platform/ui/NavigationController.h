#pragma once
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

class NavigationBar;
#include <QVariantAnimation>

// A stack of screens under a navigation bar. It owns its screens: a popped screen gets its
// disappear calls and is destroyed (deleteLater) once the pop has ended, so no reply reaches it
// afterwards. Pushes slide in from the right and pops back out, in 250 ms when animated and at
// once otherwise; a navigation step asked for while another one (here or in a modal
// presentation) is animating waits until that one has ended. The bar can be hidden per screen
// (the delegate's willShowViewController is the place to do it).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    // Takes the root screen.
    explicit NavigationController(ViewController *root, QWidget *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *controller, bool animated);
    void popViewControllerAnimated(bool animated);  // does nothing on the root alone
    void popToRootViewControllerAnimated(bool animated);

    [[nodiscard]] QList<ViewController *> viewControllers() const;
    [[nodiscard]] ViewController *topViewController() const;

    [[nodiscard]] NavigationBar *navigationBar() const { return bar_; }
    [[nodiscard]] bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    [[nodiscard]] NavigationControllerDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(NavigationControllerDelegate *delegate) { delegate_.reset(delegate); }

    // True while a push or pop animates here.
    [[nodiscard]] bool isInTransition() const { return transition_ != nullptr; }
    // True while a push, a pop or the bar's sliding animates here.
    [[nodiscard]] bool isAnimating() const { return transition_ != nullptr || barAnimation_ != nullptr; }

protected:
    void loadView() override;
    [[nodiscard]] ViewController *childForAppearance() const override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void appearanceTransitionEnded() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Direction { Push, Pop };
    void adopt(ViewController *controller);
    void runPush(ViewController *controller, bool animated, std::function<void()> done);
    void runPop(int keep, bool animated, std::function<void()> done);
    void transition(ViewController *from, ViewController *to, Direction direction, bool animated,
                    QList<ViewController *> removed, std::function<void()> done);
    void updateBar();
    void layoutStack();
    [[nodiscard]] QRect contentRect() const;
    [[nodiscard]] bool isOnScreen() const;

    QWidget *content_ = nullptr;
    NavigationBar *bar_ = nullptr;
    QList<QPointer<ViewController>> stack_;
    WeakDelegate<NavigationControllerDelegate> delegate_;
    bool barHidden_ = false;
    int barShown_ = 44;  // visible height of the bar, animated between 0 and 44
    QPointer<QVariantAnimation> barAnimation_;
    QPointer<QVariantAnimation> transition_;
    QPointer<ViewController> lastShown_;
};
