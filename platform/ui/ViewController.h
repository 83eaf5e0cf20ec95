#pragma once
#include "platform/ui/UiStyle.h"
#include <QPointer>
#include <QWidget>
#include <functional>

class NavigationController;
class NavigationItem;

// The base of every screen. The controller is the widget its container shows; its content is
// built on first use of view() (loadView, then viewDidLoad, once). Containers send it the
// appearance calls: viewWillAppear/viewDidAppear when it comes on screen (pushed, uncovered by a
// pop or by a closing modal, shown as the window's root) and viewWillDisappear/viewDidDisappear
// when it leaves or gets covered. A screen presents another modally with presentViewController;
// the presented controller (usually a NavigationController of its own) covers the whole stack
// and is destroyed once it has been dismissed.
//
//   class HelloScreen final : public ViewController {
//   protected:
//       void viewDidLoad() override {
//           setTitle(QStringLiteral("你好"));
//           auto *label = new QLabel(view());
//           label->setTextFormat(Qt::PlainText);
//           label->setText(serviceText);
//       }
//       void viewWillAppear(bool) override { /* refresh */ }
//   };
//   nav->pushViewController(new HelloScreen, true);
class ViewController : public QWidget {
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    // The screen's content widget, built on first call. It is the controller itself unless
    // loadView gave it a widget of its own with setView. Before it is placed by a container it
    // has the size of the application frame (the screen less the status bar).
    QWidget *view();
    [[nodiscard]] bool isViewLoaded() const { return viewLoaded_; }

    [[nodiscard]] QString title() const { return title_; }
    void setTitle(const QString &title);  // also the navigation item's title
    [[nodiscard]] NavigationItem &navigationItem();

    // The nearest navigation controller holding this screen (or one of its parents), if any.
    [[nodiscard]] NavigationController *navigationController() const;
    // The container holding this controller (a navigation controller), if any.
    [[nodiscard]] ViewController *parentViewController() const { return parent_; }
    // The controller that presented this one, or the presentation holding it.
    [[nodiscard]] ViewController *presentingViewController() const;
    // What this controller (or its container) presents now.
    [[nodiscard]] ViewController *presentedViewController() const;

    // Shows the controller modally over this screen's whole stack (the controller is taken over
    // and destroyed after it is dismissed). Asked for while another transition runs, it waits
    // for that one to end. A controller that already presents one ignores the request.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Closes the modal presentation this controller shows, or else the one it belongs to,
    // together with everything on that presentation's stack.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    [[nodiscard]] Appearance appearance() const { return appearance_; }
    // Used by containers: start and end coming on or going off screen. Repeated or
    // contradictory calls are ignored, so every screen sees will/did in pairs.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    static constexpr int kAnimationMs = UiStyle::kAnimationMs;

protected:
    // The page whose view the analytics log while this screen is on screen (from the end of
    // viewWillAppear to the end of viewWillDisappear); none when empty.
    void setPageName(const QString &name) { pageName_ = name; }

    // Builds the content. The default keeps the controller itself as the view, filled with the
    // screen background colour; a screen may call setView here with a widget of its own.
    virtual void loadView();
    void setView(QWidget *view);
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // A container names the child that shares its appearance calls (a navigation controller:
    // its top screen).
    [[nodiscard]] virtual ViewController *childForAppearance() const { return nullptr; }
    // Called after an appearance transition has ended here and in the child.
    virtual void appearanceTransitionEnded() {}

    void resizeEvent(QResizeEvent *event) override;

private:
    friend class NavigationController;
    void setParentViewController(ViewController *parent) { parent_ = parent; }
    [[nodiscard]] ViewController *presentationHost();
    void runPresentation(ViewController *controller, bool animated, std::function<void()> completion,
                         std::function<void()> done);
    void runDismissal(bool animated, std::function<void()> completion, std::function<void()> done);

    QString title_;
    QString pageName_;
    NavigationItem *navigationItem_ = nullptr;  // child object
    QPointer<QWidget> customView_;
    bool viewLoaded_ = false;
    bool appearingAnimated_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    QPointer<ViewController> parent_;
    QPointer<ViewController> presented_;
    QPointer<ViewController> presenter_;
};
