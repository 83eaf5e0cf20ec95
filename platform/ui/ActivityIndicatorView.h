/*
 * Declares the widget whose timer drives its animation; it starts hidden and lets mouse events
 * through to whatever lies beneath.
 */
#pragma once
#include <QColor>
#include <QWidget>

class QTimer;

// A small spinning activity mark (twelve fading spokes), hidden while stopped.
class ActivityIndicatorView final : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicatorView(const QRect &frame = QRect(0, 0, 20, 20), QWidget *parent = nullptr);
    ~ActivityIndicatorView() override;

    void startAnimating();
    void stopAnimating();
    [[nodiscard]] bool isAnimating() const;
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *timer_;
    QColor color_;
    // Stays within 0 to 11, and is kept when the animation stops, so a restart goes on from the
    // same position.
    int step_ = 0;
};
