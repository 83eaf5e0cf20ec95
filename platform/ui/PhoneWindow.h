#pragma once
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>


// The program's one window, of the phone's size in the current device profile: a 20-point
// status bar at the top and the root view controller filling the rest. Overlays (alerts,
// notices, pickers) and modal presentations go into this window; it registers itself as the
// overlay host.
class PhoneWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PhoneWindow(QWidget *parent = nullptr);
    ~PhoneWindow() override;

    // Takes the controller; the previous root is destroyed.
    void setRootViewController(ViewController *controller);
    [[nodiscard]] ViewController *rootViewController() const { return root_; }
    [[nodiscard]] const DeviceProfile &profile() const { return profile_; }
    // The rectangle below the status bar, where the root and modal presentations go.
    [[nodiscard]] QRect contentRect() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    DeviceProfile profile_;
    QPointer<ViewController> root_;
};
