/*
 * Scrolls by moving the content view inside the viewport to minus offset_; applyOffset is where
 * that offset changes and scrolled is emitted. Mouse input comes in two ways: presses that reach
 * the viewport go through the scroll view's own event filter, while presses on content widgets are
 * followed by an application-wide filter that calls contentPressed, contentMoved and
 * contentReleased. Both ways share dragging_, pressPos_ and pressOffset_, and meet in dragTo while
 * moving and in springBack on release. At most one offset animation runs at a time; starting
 * another stops it.
 */
#include "platform/ui/ScrollView.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

// Sees, ahead of the widgets, the presses, moves and releases on widgets inside a scroll view's
// content, so that a drag that starts on one of them scrolls its scroll view. One per
// application, made with the first scroll view.
class ContentPressWatcher final : public QObject {
public:
    static void ensure()
    {
        // The application owns the watcher; the weak pointer turns null with it, so a later
        // application object gets a new one.
        static QPointer<ContentPressWatcher> watcher;
        if (watcher || !qApp)
            return;
        watcher = new ContentPressWatcher(qApp);
        qApp->installEventFilter(watcher);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress) {
            // The press travels up from the deepest widget: only its first stop starts one.
            if (mouse->button() != Qt::LeftButton || (owner_ && owner_->contentTarget_ &&
                                                      widget->isAncestorOf(owner_->contentTarget_)))
                return false;
            // A press outside scroll view content sets this to null and so forgets the previous
            // owner. The widget still gets its press, since it may turn out to be a plain click.
            owner_ = ScrollView::contentOwnerOf(widget);
            if (owner_)
                owner_->contentPressed(widget, global);
            return false;
        }
        if (!owner_ || !owner_->contentTarget_)
            return false;
        if (type == QEvent::MouseMove)
            return owner_->contentMoved(global);
        if (mouse->button() != Qt::LeftButton)
            return false;
        ScrollView *owner = owner_;
        owner_ = nullptr;
        return owner->contentReleased();
    }

private:
    using QObject::QObject;
    QPointer<ScrollView> owner_;
};

ScrollView::ScrollView(QWidget *parent) : QWidget(parent), viewport_(new QWidget(this))
{
    ContentPressWatcher::ensure();
    viewport_->installEventFilter(this);
    viewport_->setGeometry(rect());
}

ScrollView::~ScrollView() = default;

// The scroll view takes the view: it becomes a child of the viewport, and the previous one is
// deleted later. The offset is kept, so new content appears at the current scroll position.
void ScrollView::setContentView(QWidget *view)
{
    if (contentView_ == view)
        return;
    if (contentView_) {
        contentView_->removeEventFilter(this);
        contentView_->deleteLater();
    }
    contentView_ = view;
    if (view) {
        view->setParent(viewport_);
        view->installEventFilter(this);
        view->show();
        contentSize_ = view->size();
    }
    layoutContent();
}

void ScrollView::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    viewport_->setAutoFillBackground(color.alpha() > 0);
    QPalette p = viewport_->palette();
    p.setColor(QPalette::Window, color);
    viewport_->setPalette(p);
}

QPoint ScrollView::minimumOffset() const { return {-inset_.left(), -inset_.top()}; }

// Content 1000 high with a bottom inset of 260 in a view 504 high scrolls to 756. Content shorter
// than the view would give less than the minimum, so the minimum is used; std::clamp also requires
// that order.
QPoint ScrollView::maximumOffset() const
{
    const QPoint min = minimumOffset();
    return {std::max(min.x(), contentSize_.width() + inset_.right() - width()),
            std::max(min.y(), contentSize_.height() + inset_.bottom() - height())};
}

QPoint ScrollView::clampedOffset(const QPoint &offset) const
{
    const QPoint min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x(), min.x(), max.x()), std::clamp(offset.y(), min.y(), max.y())};
}

void ScrollView::setContentOffset(const QPoint &offset, bool animated)
{
    stopAnimation();
    if (animated)
        animateOffset(offset, kSpringBackMs);
    else
        applyOffset(offset);
}

void ScrollView::setContentSize(const QSize &size)
{
    if (contentSize_ == size)
        return;
    contentSize_ = size;
    layoutContent();
}

void ScrollView::setContentInset(const QMargins &inset, int durationMs)
{
    inset_ = inset;
    if (dragging_)
        return;
    // While an animation runs, its target is what must fit the new range. If the bottom inset
    // drops from 260 to 0 for content 1000 high in a view of 504, the end moves from 756 to 496
    // and a resting offset of 700 glides to 496.
    const QPoint resting = offsetAnimation_ ? animationTarget_ : offset_;
    if (clampedOffset(resting) != resting)
        animateOffset(clampedOffset(resting), durationMs);
}

void ScrollView::scrollRectToVisible(const QRect &rect, bool animated)
{
    QPoint target = offset_;
    // QRect::bottom is the last row inside, hence the + 1. A rectangle at y 600, 44 high, in a
    // view 504 high at offset 0 gives 140. The top is tested afterwards, so a rectangle taller
    // than the view shows its top.
    if (rect.bottom() + 1 > offset_.y() + height())
        target.setY(rect.bottom() + 1 - height());
    if (rect.top() < target.y())
        target.setY(rect.top());
    if (rect.right() + 1 > offset_.x() + width())
        target.setX(rect.right() + 1 - width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    setContentOffset(clampedOffset(target), animated);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    if (!enabled && dragging_) {
        dragging_ = false;
        emit draggingEnded(offset_);
        springBack();
    }
}

void ScrollView::applyOffset(const QPoint &offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    layoutContent();
    emit scrolled(offset_);
}

void ScrollView::stopAnimation()
{
    if (offsetAnimation_) {
        // Stopping midway does not emit finished, so the content stays where it is instead of
        // jumping to the target.
        offsetAnimation_->stop();
        offsetAnimation_->deleteLater();
        offsetAnimation_ = nullptr;
    }
}

void ScrollView::animateOffset(const QPoint &to, int durationMs)
{
    stopAnimation();
    if (durationMs <= 0 || to == offset_) {
        applyOffset(to);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    offsetAnimation_ = animation;
    animationTarget_ = to;
    animation->setDuration(durationMs);
    animation->setStartValue(QPointF(offset_));
    animation->setEndValue(QPointF(to));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyOffset(v.toPointF().toPoint()); });
    connect(animation, &QVariantAnimation::finished, this, [this, to] {
        // Cleared before applyOffset, because a slot on scrolled may start another animation,
        // whose pointer would then be lost.
        offsetAnimation_ = nullptr;
        applyOffset(to);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScrollView::springBack(int durationMs)
{
    const QPoint target = clampedOffset(offset_);
    if (target != offset_)
        animateOffset(target, durationMs);
}

void ScrollView::layoutContent()
{
    if (contentView_)
        contentView_->move(-offset_);
}

void ScrollView::tapAt(const QPoint &) {}

ScrollView *ScrollView::contentOwnerOf(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        // Qt's own scroll areas and sliders handle drags themselves, so presses inside them are
        // left alone. Otherwise the nearest enclosing ScrollView wins; a press on the viewport
        // itself gives null because eventFilter handles it.
        if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QAbstractSlider *>(w))
            return nullptr;
        auto *scrollView = qobject_cast<ScrollView *>(w->parentWidget());
        if (scrollView && scrollView->viewport() == w)
            return w == widget ? nullptr : scrollView;
    }
    return nullptr;
}

void ScrollView::contentPressed(QWidget *target, const QPoint &globalPos)
{
    contentTarget_ = target;
    contentDragging_ = false;
    pressPos_ = globalPos;
    pressOffset_ = offset_;
}

// Once a press on a content widget moves past the tap slop, the drag is the scroll view's.
bool ScrollView::contentMoved(const QPoint &globalPos)
{
    if (pressed_ || !scrollEnabled_)
        return false;  // no widget took the press: the viewport has it
    if (!contentDragging_) {
        if ((globalPos - pressPos_).manhattanLength() <= kTapSlop)
            return false;
        // The widget is released before the scrolling starts, since from here on the drag's moves
        // and the real release are withheld from it.
        cancelContentPress();
        stopAnimation();
        contentDragging_ = dragging_ = true;
        emit draggingBegan(offset_);
    }
    dragTo(globalPos);
    return true;
}

bool ScrollView::contentReleased()
{
    contentTarget_ = nullptr;
    // Returning false hands the release to the widget, which can then complete an ordinary click.
    if (!contentDragging_)
        return false;
    contentDragging_ = false;
    if (dragging_) {
        dragging_ = false;
        emit draggingEnded(offset_);
        springBack();
    }
    return true;
}

// The widget that took the press gets a release far outside itself (so a button un-highlights
// and does not click), handed straight to it and, while nobody takes it, to its parents below
// the viewport.
void ScrollView::cancelContentPress()
{
    for (QWidget *w = contentTarget_; w && w != viewport_; w = w->parentWidget()) {
        const QPointF outside(-100000, -100000);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, w->mapToGlobal(outside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        release.setAccepted(false);
        // Calling event directly bypasses event filters, so the watcher does not take this for the
        // real release. The cast is needed because QWidget::event is protected.
        static_cast<QObject *>(w)->event(&release);
        if (release.isAccepted())
            break;
    }
}

void ScrollView::dragTo(const QPoint &globalPos)
{
    // Measured from the press, not from the last move: pressed at offset 100 and dragged 30 up
    // gives 130. x follows the drag only when the content with its insets is wider than the view.
    // With bounces_ on, the target may pass the ends until springBack returns it.
    const QPoint delta = globalPos - pressPos_;
    const bool horizontal = contentSize_.width() + inset_.left() + inset_.right() > width();
    QPoint target(horizontal ? pressOffset_.x() - delta.x() : offset_.x(), pressOffset_.y() - delta.y());
    if (!bounces_)
        target = clampedOffset(target);
    applyOffset(target);
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    viewport_->setGeometry(rect());
    layoutContent();
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView_ && event->type() == QEvent::Resize) {
        contentSize_ = contentView_->size();
        return false;
    }
    if (watched != viewport_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        stopAnimation();
        pressed_ = true;
        dragging_ = false;
        // No content widget took a press that arrives here, so the watcher stops following it.
        contentTarget_ = nullptr;
        pressPos_ = e->globalPosition().toPoint();
        pressOffset_ = offset_;
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!pressed_)
            return false;
        const QPoint delta = e->globalPosition().toPoint() - pressPos_;
        if (!dragging_) {
            // Small movements are consumed without scrolling, so the release can still count as a
            // tap.
            if (!scrollEnabled_ || delta.manhattanLength() <= kTapSlop)
                return true;
            dragging_ = true;
            emit draggingBegan(offset_);
        }
        dragTo(e->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!pressed_ || e->button() != Qt::LeftButton)
            return false;
        pressed_ = false;
        if (dragging_) {
            dragging_ = false;
            emit draggingEnded(offset_);
            springBack();
        } else {
            const QPoint pos = e->position().toPoint();
            tapAt(pos);
            emit tapped(pos);
        }
        return true;
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(event);
        // Consumed even when ignored, so an enclosing scroll view does not scroll instead.
        if (!scrollEnabled_ || dragging_)
            return true;
        const QPoint pixels = e->pixelDelta();
        const QPoint steps = e->angleDelta();
        // Pixel deltas are used as they are; a usual wheel notch reports an angle of 120, which
        // becomes 60 pixels.
        const int dy = !pixels.isNull() ? pixels.y() : steps.y() / 2;
        const int dx = !pixels.isNull() ? pixels.x() : steps.x() / 2;
        stopAnimation();
        // At offset 520 with the end at 496, turning further down stays at 520, and turning back
        // by 60 gives 460.
        const QPoint min = minimumOffset(), max = maximumOffset();
        QPoint target(offset_.x() - dx, offset_.y() - dy);
        // The wheel never pulls past the ends, and never snaps content back from beyond them.
        target.setY(std::clamp(target.y(), std::min(min.y(), offset_.y()), std::max(max.y(), offset_.y())));
        target.setX(std::clamp(target.x(), std::min(min.x(), offset_.x()), std::max(max.x(), offset_.x())));
        applyOffset(target);
        return true;
    }
    default:
        return false;
    }
}
