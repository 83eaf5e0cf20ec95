#pragma once
#include "uikit/LoadMoreTableFooterDelegate.h"
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class ActivityIndicatorView;
class QLabel;
class QVariantAnimation;
class ScrollView;

// The pull-up footer under a paged list: a state text with an arrow picture or a spinner. It
// decides from the scroll view's position when a pull is far enough (65 points past the end
// of the content) and asks its delegate to load the next page on release; while loading it
// keeps a bottom inset of 60 so that its line stays in view. The list screen forwards its
// table's scroll callbacks and reports when the page has arrived.
class LoadMoreTableFooterView final : public QWidget {
    Q_OBJECT
public:
    enum State { ReleaseToLoad = 0, Normal = 1, Loading = 2 };

    static constexpr int kTriggerDistance = 65;
    static constexpr int kLoadingInset = 60;

    // Footer with the arrow picture "elephant" and the program's footer text colour.
    explicit LoadMoreTableFooterView(const QRect &frame, QWidget *parent = nullptr);
    LoadMoreTableFooterView(const QRect &frame, const QString &arrowImageName, const QColor &textColor,
                            QWidget *parent = nullptr);
    ~LoadMoreTableFooterView() override;

    [[nodiscard]] static QColor defaultTextColor() { return QColor(87, 108, 137); }

    [[nodiscard]] LoadMoreTableFooterDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(LoadMoreTableFooterDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] int state() const { return state_; }
    void setState(int state);

    void loadMoreScrollViewDidScroll(ScrollView *scrollView);
    void loadMoreScrollViewDidEndDragging(ScrollView *scrollView);
    void loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView);

    [[nodiscard]] QLabel *statusLabel() const { return statusLabel_; }
    [[nodiscard]] ActivityIndicatorView *activityView() const { return activityView_; }
    [[nodiscard]] bool isArrowHidden() const { return arrowHidden_; }
    [[nodiscard]] qreal arrowRotation() const { return arrowRotation_; }  // degrees, 180 = turned

    // The footer's top in the scroll content; the view moves with the content offset.
    [[nodiscard]] int contentTop() const { return contentTop_; }
    void placeAtContentTop(int top, const ScrollView *scrollView);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] bool isDataSourceLoading();
    void rotateArrow(qreal degrees, bool animated);

    WeakDelegate<LoadMoreTableFooterDelegate> delegate_;
    int state_ = Normal;
    QLabel *statusLabel_;
    ActivityIndicatorView *activityView_;
    QImage arrowImage_;
    bool arrowHidden_ = false;
    qreal arrowRotation_ = 180;
    QPointer<QVariantAnimation> arrowAnimation_;
    int contentTop_ = 0;
};
