/*
 * Runs a pull-to-load footer as a small state machine. While the finger drags, the scroll position
 * moves it between Normal and ReleaseToLoad; letting go past the trigger calls the delegate and
 * enters Loading, which the scroll handlers never leave by themselves. setState turns the state
 * into text, arrow and spinner, while the scroll handlers keep the scroll view's bottom inset in
 * step. The owner therefore has to forward scrolling and the end of a drag, and report when
 * loading is over.
 */
#include "uikit/LoadMoreTableFooterView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "uikit/LoadMoreTableFooterDelegate.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
constexpr int kFlipMs = 180;
const QRect kArrowFrame(25, 10, 30, 55);
}

LoadMoreTableFooterView::LoadMoreTableFooterView(const QRect &frame, QWidget *parent)
    : LoadMoreTableFooterView(frame, QStringLiteral("elephant"), defaultTextColor(), parent)
{
}

LoadMoreTableFooterView::LoadMoreTableFooterView(const QRect &frame, const QString &arrowImageName,
                                                 const QColor &textColor, QWidget *parent)
    : QWidget(parent), statusLabel_(new QLabel(this)), activityView_(new ActivityIndicatorView(QRect(25, 22, 20, 20), this))
{
    setGeometry(frame);
    contentTop_ = frame.y();

    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setFont(UiStyle::font(13, true));
    QPalette palette = statusLabel_->palette();
    palette.setColor(QPalette::WindowText, textColor);
    statusLabel_->setPalette(palette);
    auto *shadow = new QGraphicsDropShadowEffect(statusLabel_);
    // No blur and an offset of one pixel give a sharp light edge under the letters instead of a
    // soft shadow.
    shadow->setBlurRadius(0);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    statusLabel_->setGraphicsEffect(shadow);
    statusLabel_->setGeometry(0, 20, width(), 20);

    arrowImage_ = Images::named(arrowImageName);
    // Comes last because it needs the label, the spinner and the arrow settings. state_ is already
    // Normal from its initializer, so the arrow is placed without a turn.
    setState(Normal);
}

LoadMoreTableFooterView::~LoadMoreTableFooterView() = default;

void LoadMoreTableFooterView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    statusLabel_->setGeometry(0, 20, width(), 20);
}

// Only one turn runs at a time, so two animations never write arrowRotation_ together. A
// broken-off turn leaves the angle where it was and the next one starts there: a flip from 180 to
// 0 stopped at 90 goes back from 90.
void LoadMoreTableFooterView::rotateArrow(qreal degrees, bool animated)
{
    if (arrowAnimation_) {
        arrowAnimation_->stop();
        // stop() merely schedules the deletion of a DeleteWhenStopped animation; deleting it here
        // does so at once and clears the QPointer.
        delete arrowAnimation_;
    }
    if (!animated || degrees == arrowRotation_) {
        arrowRotation_ = degrees;
        update();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    arrowAnimation_ = animation;
    animation->setDuration(kFlipMs);
    animation->setStartValue(arrowRotation_);
    animation->setEndValue(degrees);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        arrowRotation_ = v.toReal();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadMoreTableFooterView::setState(int state)
{
    switch (state) {
    // The texts go through the translation table, keyed by themselves.
    case ReleaseToLoad:
        // Arrow visibility and spinner are not touched: the scroll handler enters this state only
        // from Normal, which has already shown the one and stopped the other.
        statusLabel_->setText(tr("松开后加载..."));
        rotateArrow(0, true);
        break;
    case Normal:
        // Coming back from release-to-load the arrow turns round again; otherwise it is put
        // in its turned position at once.
        if (state_ == ReleaseToLoad)
            rotateArrow(180, true);
        else
            rotateArrow(180, false);
        statusLabel_->setText(tr("上拉加载更多..."));
        statusLabel_->show();
        activityView_->stopAnimating();
        arrowHidden_ = false;
        update();
        break;
    case Loading:
        statusLabel_->setText(tr("加载中..."));
        activityView_->startAnimating();
        arrowHidden_ = true;
        update();
        break;
    default:
        break;
    }
    // Stored last, because the Normal case compares with the previous state to choose between
    // turning the arrow and placing it.
    state_ = state;
}

bool LoadMoreTableFooterView::isDataSourceLoading()
{
    return delegate_ && delegate_->loadMoreTableFooterDataSourceIsLoading(this);
}

void LoadMoreTableFooterView::placeAtContentTop(int top, const ScrollView *scrollView)
{
    contentTop_ = top;
    // Content position becomes widget position by taking off the scroll offset: a top of 1000 at
    // an offset of 600 puts the footer at y 400.
    move(0, top - (scrollView ? scrollView->contentOffset().y() : 0));
}

// C: content height, H: the scroll view's height, y: its vertical offset. The band between
// edge (the end of the content at the bottom of the view) and trigger (65 further) is where a
// pull is not yet far enough.
void LoadMoreTableFooterView::loadMoreScrollViewDidScroll(ScrollView *scrollView)
{
    if (!scrollView)
        return;
    if (state_ == Loading) {
        // While loading, scrolling only keeps the inset up; no position can change the state.
        scrollView->setContentInset(QMargins(0, 0, 0, kLoadingInset));
        return;
    }
    // Only a drag may change the state, so a list coasting past its end does not arm the footer.
    if (!scrollView->isDragging())
        return;
    const int contentHeight = scrollView->contentSize().height();
    // Content 1000 high in a view of 400 gives an edge of 600 and a trigger of 665: at y 630 the
    // footer is placed and shown, at 670 it switches to release-to-load.
    const int edge = contentHeight - scrollView->height();
    const int trigger = edge + kTriggerDistance;
    const qreal y = scrollView->contentOffset().y();
    if (state_ == Normal) {
        if (y > edge && y < trigger && !isDataSourceLoading()) {
            placeAtContentTop(contentHeight, scrollView);
            show();
        } else if (y > edge && !isDataSourceLoading()) {
            setState(ReleaseToLoad);
        }
    } else if (state_ == ReleaseToLoad) {
        if (y > edge && y < trigger && !isDataSourceLoading())
            setState(Normal);
    }
    // Outside Loading no inset is wanted; testing first avoids setting it again on each scroll
    // event.
    if (scrollView->contentInset().bottom() != 0)
        scrollView->setContentInset(QMargins());
}

void LoadMoreTableFooterView::loadMoreScrollViewDidEndDragging(ScrollView *scrollView)
{
    if (!scrollView)
        return;
    // Worked out afresh, since the release is judged by the position at that moment and not by
    // state_. A load already under way is not triggered a second time.
    const int trigger = scrollView->contentSize().height() - scrollView->height() + kTriggerDistance;
    if (scrollView->contentOffset().y() > trigger && !isDataSourceLoading()) {
        if (delegate_)
            delegate_->loadMoreTableFooterDidTriggerRefresh(this);
        setState(Loading);
        scrollView->setContentInset(QMargins(0, 0, 0, kLoadingInset), 200);
    }
}

void LoadMoreTableFooterView::loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView)
{
    if (scrollView)
        scrollView->setContentInset(QMargins(), 300);
    setState(Normal);
    // The next pull into the band places the footer at the new end of the content and shows it
    // again.
    hide();
}

void LoadMoreTableFooterView::paintEvent(QPaintEvent *)
{
    if (arrowHidden_ || arrowImage_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF target = ImageView::placement(arrowImage_.deviceIndependentSize(), QRectF(kArrowFrame),
                                               ImageView::ContentMode::AspectFit);
    // Moves the origin to the picture's centre, rotates and moves back; without this the arrow
    // would swing round the widget's corner.
    painter.translate(target.center());
    painter.rotate(arrowRotation_);
    painter.translate(-target.center());
    painter.drawImage(target, arrowImage_);
}
