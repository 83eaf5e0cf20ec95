#pragma once
#include <QPointer>
#include <QWidget>

// A cover over the whole program's window that dims what lies under it and takes every touch:
// the ground of the overlays that wait for a choice (alerts, action sheets). It follows the
// window's size; once shown, the window owns it and it deletes itself after it is withdrawn.
class DimmedOverlay : public QWidget {
    Q_OBJECT
public:
    ~DimmedOverlay() override = default;

protected:
    DimmedOverlay();

    // Places the cover over the given window (a hidden or missing one gives the overlay
    // window; without any window the cover becomes a phone-sized window of its own), builds
    // the content and shows it. False when it was shown before.
    bool present(QWidget *host);
    // Hides the cover for good. False when it was withdrawn before.
    bool withdraw();
    [[nodiscard]] bool isWithdrawn() const { return withdrawn_; }

    virtual void buildContent() = 0;
    virtual void layoutContent() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool presented_ = false;
    bool withdrawn_ = false;
    QPointer<QWidget> host_;
};
