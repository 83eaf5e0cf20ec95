#pragma once
#include "platform/ui/UiStyle.h"
#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <QVariantAnimation>

// A clipped area that scrolls content larger than itself, as on a phone: dragging with the
// mouse (press, move, release, like a finger) moves the content with the pointer, also past the
// ends when bouncing is on, and springs back on release; the mouse wheel scrolls within the
// ends. A press and release that moves less than a few points is a tap (tapped). A drag that
// starts on a widget of the content that takes the press itself (a button, a switch, a field)
// scrolls too: once it has moved past the tap slop the widget's press is cancelled, as a
// finger's would be, so it never clicks; a tap still reaches it. The content
// offset is the content point shown at the top left; the content inset adds scrollable room
// around the content (a negative offset shows the top inset).
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    // The widget that clips the content; children are placed in it by subclasses, or a content
    // view set with setContentView moves with the offset.
    [[nodiscard]] QWidget *viewport() const { return viewport_; }
    void setContentView(QWidget *view);  // taken over; its size is the content size
    [[nodiscard]] QWidget *contentView() const { return contentView_; }

    [[nodiscard]] QPoint contentOffset() const { return offset_; }
    void setContentOffset(const QPoint &offset, bool animated = false);
    [[nodiscard]] QSize contentSize() const { return contentSize_; }
    void setContentSize(const QSize &size);
    [[nodiscard]] QMargins contentInset() const { return inset_; }
    // Changes the inset at once; when the content then rests outside the new range and is not
    // being dragged, it moves into range, animated over durationMs when that is not 0.
    void setContentInset(const QMargins &inset, int durationMs = 0);

    // Scrolls the least so that the rectangle (content coordinates) is in view.
    void scrollRectToVisible(const QRect &rect, bool animated);
    // The offsets the content rests between: -top inset up to content + bottom inset - height.
    [[nodiscard]] QPoint minimumOffset() const;
    [[nodiscard]] QPoint maximumOffset() const;

    // The colour behind the content; a transparent colour lets the parent show through.
    void setBackgroundColor(const QColor &color);
    [[nodiscard]] QColor backgroundColor() const { return backgroundColor_; }

    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    [[nodiscard]] bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }

    static constexpr int kTapSlop = 6;           // points a tap may move
    static constexpr int kSpringBackMs = UiStyle::kAnimationMs;

signals:
    void scrolled(const QPoint &offset);
    void draggingBegan(const QPoint &offset);
    void draggingEnded(const QPoint &offset);
    void tapped(const QPoint &viewportPosition);

protected:
    // Called after every change of offset, size or inset; subclasses place their children.
    virtual void layoutContent();
    // A tap on the viewport (press and release without dragging), in viewport coordinates.
    virtual void tapAt(const QPoint &viewportPosition);
    [[nodiscard]] QPoint clampedOffset(const QPoint &offset) const;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ContentPressWatcher;
    // The innermost scroll view whose content holds the widget (not its viewport itself), or
    // null; also null under a widget that scrolls or slides by itself.
    [[nodiscard]] static ScrollView *contentOwnerOf(QWidget *widget);
    void contentPressed(QWidget *target, const QPoint &globalPos);
    bool contentMoved(const QPoint &globalPos);
    bool contentReleased();
    void cancelContentPress();
    void dragTo(const QPoint &globalPos);

    void applyOffset(const QPoint &offset);
    void springBack(int durationMs = kSpringBackMs);
    void stopAnimation();
    void animateOffset(const QPoint &to, int durationMs);

    QWidget *viewport_;
    QPointer<QWidget> contentView_;
    QPoint offset_;
    QSize contentSize_{0, 0};
    QMargins inset_;
    QColor backgroundColor_ = Qt::transparent;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
    QPoint pressOffset_;
    QPointer<QWidget> contentTarget_;  // the content widget that took the press now under way
    bool contentDragging_ = false;
    QPointer<QVariantAnimation> offsetAnimation_;
    QPoint animationTarget_;
};
