/*
 * Opens a panel beneath a table row by widening a gap after that row and laying a clipping frame
 * over the gap. openFolderAtIndexPath borrows the panel and works out the scrolling, animateGap
 * drives the gap in either direction, and finishClose gives the panel back. Each gap step is
 * stored in gap_, from which placePanel sizes the frame whenever the table lays out its content.
 * Delegate and signals are told only once the gap has reached its end value.
 */
#include "platform/ui/FoldingTableView.h"

#include "platform/ui/FoldingTableViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The panel's frame: a darker band with a pointer notch on its top edge.
class FolderFrame final : public QWidget {
public:
    explicit FolderFrame(QWidget *parent) : QWidget(parent) { hide(); }
    // The notch's tip, in the frame's own x coordinates.
    int pointerX = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int k = FoldingTableView::kPointerHeight;
        QPainterPath notch;
        notch.moveTo(pointerX - k, k);
        notch.lineTo(pointerX, 0);
        notch.lineTo(pointerX + k, k);
        notch.closeSubpath();
        const QColor band(0x4A, 0x4F, 0x57);
        p.fillPath(notch, band);
        p.fillRect(QRect(0, k, width(), height() - k), band);
    }
};
}

FoldingTableView::FoldingTableView(QWidget *parent) : TableView(Style::Plain, parent), frame_(new FolderFrame(viewport()))
{
}

FoldingTableView::~FoldingTableView()
{
    // The panel is a child of the frame at this point and would be destroyed with it, so it goes
    // back to its earlier parent first.
    if (panel_ && panelOwner_) {
        panel_->hide();
        panel_->setParent(panelOwner_);
    }
}

void FoldingTableView::openFolderAtIndexPath(const IndexPath &indexPath, QWidget *panel, bool animated)
{
    if (!panel || rectForRowAtIndexPath(indexPath).isNull())
        return;
    if (openRow_) {
        closeFolder(false);
    }
    openRow_ = indexPath;
    panel_ = panel;
    // Remembered before the panel is moved into the frame, since finishClose needs it to return
    // the panel.
    panelOwner_ = panel->parentWidget();
    panel->setParent(frame_);
    panel->show();
    const QRect row = rectForRowAtIndexPath(indexPath);
    pointerX_ = width() / 2;
    if (foldingDelegate_)
        pointerX_ = foldingDelegate_->pointerXForFolderAtIndexPath(this, indexPath).value_or(pointerX_);
    static_cast<FolderFrame *>(frame_)->pointerX = pointerX_;
    frame_->show();
    frame_->raise();

    const int height = panel->height();
    // While the panel grows the table scrolls, when needed, to show all of it and the row's top.
    scrollFrom_ = scrollTo_ = contentOffset().y();
    const int bottom = row.bottom() + 1 + height;
    if (bottom > contentOffset().y() + this->height())
        scrollTo_ = std::max(scrollFrom_, std::min(row.top(), bottom - this->height()));
    const IndexPath opened = indexPath;
    animateGap(0, height, animated, [this, opened] {
        if (foldingDelegate_)
            foldingDelegate_->folderDidOpen(this, opened);
        emit folderOpened(opened);
    });
}

void FoldingTableView::closeFolder(bool animated)
{
    if (!openRow_ || closing_)
        return;
    closing_ = true;
    // Starts from the present gap, so a folder closed while still opening shrinks from where it
    // is.
    animateGap(gap_, 0, animated, [this] { finishClose(); });
}

void FoldingTableView::finishClose()
{
    // Copied because the stored path is cleared before the delegate and the signal need it.
    const IndexPath closed = *openRow_;
    openRow_.reset();
    closing_ = false;
    frame_->hide();
    if (QWidget *panel = panel_) {
        panel_ = nullptr;
        panel->hide();
        if (panelOwner_)
            panel->setParent(panelOwner_);
        else
            panel->deleteLater();
    }
    panelOwner_ = nullptr;
    setGapAfterRow(std::nullopt, 0);
    if (foldingDelegate_)
        foldingDelegate_->folderDidClose(this, closed);
    emit folderClosed(closed);
}

void FoldingTableView::animateGap(int from, int to, bool animated, std::function<void()> finished)
{
    if (animation_) {
        // Stopping an animation early emits no finished signal, so the callback of the interrupted
        // move does not run.
        animation_->stop();
        animation_->deleteLater();
    }
    const bool opening = to > from;
    auto apply = [this, opening](int gap) {
        gap_ = gap;
        if (!openRow_)
            return;
        setGapAfterRow(openRow_, gap);
        const int full = panel_ ? panel_->height() : 0;
        // The scroll keeps pace with the gap: halfway through a panel of 200, a scroll from 0 to
        // 144 stands at 72. Closing leaves the offset alone.
        if (opening && full > 0 && scrollTo_ != scrollFrom_)
            setContentOffset(QPoint(contentOffset().x(), scrollFrom_ + (scrollTo_ - scrollFrom_) * gap / full));
    };
    if (!animated) {
        apply(to);
        finished();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation_ = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [apply](const QVariant &v) { apply(v.toInt()); });
    connect(animation, &QVariantAnimation::finished, this, [this, apply, to, finished] {
        // Cleared before the callback, which may start another animation and store it here.
        animation_ = nullptr;
        apply(to);
        finished();
    });
    apply(from);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FoldingTableView::layoutContent()
{
    // The base class goes first so that the panel is placed after the rows.
    TableView::layoutContent();
    placePanel();
}

void FoldingTableView::placePanel()
{
    if (!openRow_ || !panel_)
        return;
    const QRect row = rectForRowAtIndexPath(*openRow_);
    // Row rectangles are in content coordinates, while the frame is a child of the viewport, so
    // the scroll offset is taken off.
    const int top = row.bottom() + 1 - contentOffset().y();
    // The frame reveals the panel as the gap grows; the notch reaches into the row above.
    frame_->setGeometry(0, top - kPointerHeight, width(), gap_ + kPointerHeight);
    // The panel keeps its full height inside the shorter frame, which clips the rest.
    panel_->setGeometry(0, kPointerHeight, width(), panel_->height());
    frame_->raise();
}

void FoldingTableView::rowTapped(const IndexPath &indexPath)
{
    // With a folder open, a tap on any row only closes it; the base class does not get the tap.
    if (openRow_) {
        closeFolder(true);
        return;
    }
    TableView::rowTapped(indexPath);
}
