#pragma once
#include <QAbstractButton>

class QWidget;

// The one-time hint about favourites: a dark veil over the whole window with the hint picture
// at its top left. Tapping it fades it out and records that it has been seen, so it never
// shows again on this installation. At most one is up at a time.
class RouteDetailFavoriteIntroView final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 400;
    static constexpr int kVeilAlpha = 178;

    // Puts the hint over the window (the one already up, if any) and returns it.
    static RouteDetailFavoriteIntroView *showInWindow(QWidget *window);
    // The hint that is up now, or null.
    [[nodiscard]] static RouteDetailFavoriteIntroView *current();

    ~RouteDetailFavoriteIntroView() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RouteDetailFavoriteIntroView(QWidget *window);
    void dismiss();

    bool dismissing_ = false;
};
