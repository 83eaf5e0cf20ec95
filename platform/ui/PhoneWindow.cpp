/*
 * Hosts one root controller below a painted status bar and tells screens when they come and go.
 * showEvent, hideEvent and setRootViewController send the appearance calls as a begin and end pair
 * without animation. When the window shows or hides, or a root leaves, the pair goes to the screen
 * the user sees, which may be a modal presentation over the root.
 */
#include "platform/ui/PhoneWindow.h"

#include "platform/ui/OverlayHost.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"

#include <QPainter>

PhoneWindow::PhoneWindow(QWidget *parent) : QWidget(parent), profile_(DeviceProfile::current())
{
    setFixedSize(profile_.screenSize());
    setWindowTitle(QStringLiteral("Wandelo"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, UiStyle::background());
    setPalette(p);
    OverlayHost::setWindow(this);
}

PhoneWindow::~PhoneWindow()
{
    if (OverlayHost::window() == this)
        OverlayHost::setWindow(nullptr);
    // Deleted here while this object is still a whole PhoneWindow; the child cleanup of QWidget
    // would come only later.
    if (root_)
        delete root_.data();
}

QRect PhoneWindow::contentRect() const
{
    return {0, DeviceProfile::kStatusBarHeight, width(), height() - DeviceProfile::kStatusBarHeight};
}

namespace {
// What the user sees of a root: the last of its chain of modal presentations.
ViewController *visibleController(ViewController *root)
{
    ViewController *c = root;
    while (c && c->presentedViewController())
        c = c->presentedViewController();
    return c;
}
}

void PhoneWindow::setRootViewController(ViewController *controller)
{
    if (controller == root_)
        return;
    if (root_) {
        // In a hidden window the old root is not on screen, so it gets no disappear calls.
        if (isVisible()) {
            ViewController *shown = visibleController(root_);
            shown->beginAppearanceTransition(false, false);
            shown->endAppearanceTransition();
        }
        root_->hide();
        // Deferred, so that a root can be replaced from within one of its own handlers.
        root_->deleteLater();
    }
    root_ = controller;
    if (!controller)
        return;
    controller->setParent(this);
    controller->setGeometry(contentRect());
    controller->view();
    controller->show();
    // A root set while the window is hidden gets its appear calls from showEvent instead.
    if (isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void PhoneWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Registers again, so that of several windows the one shown last hosts the overlays.
    OverlayHost::setWindow(this);
    if (ViewController *shown = visibleController(root_)) {
        shown->beginAppearanceTransition(true, false);
        shown->endAppearanceTransition();
    }
}

void PhoneWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (ViewController *shown = visibleController(root_)) {
        shown->beginAppearanceTransition(false, false);
        shown->endAppearanceTransition();
    }
}

void PhoneWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bar(0, 0, width(), DeviceProfile::kStatusBarHeight);
    painter.fillRect(bar, UiStyle::primaryPressed());
    painter.setPen(Qt::white);
    painter.setFont(UiStyle::font(UiStyle::kSmallSize, true));
    painter.drawText(bar, Qt::AlignCenter, QStringLiteral("9:41"));
}
