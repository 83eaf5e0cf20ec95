/*
 * Keeps one Wheel per component, with its selected row and a fractional position that painting and
 * hit-testing work from. Row counts come from the data source or the own items and are fetched in
 * rebuild and reloadComponent, while titles are asked for on each paint. Dragging moves just the
 * position; releases, wheel steps and selectRow all end in settle, which sets the selection, moves
 * the wheel there and reports changes made by the user.
 */
#include "platform/ui/ListPicker.h"

#include "platform/ui/ListPickerDataSource.h"
#include "platform/ui/ListPickerDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

ListPicker::ListPicker(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent draws the band and the texts only; the white behind them comes from this fill.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(sizeHint());
}

ListPicker::~ListPicker() = default;

QSize ListPicker::sizeHint() const { return {320, 216}; }

void ListPicker::setDataSource(ListPickerDataSource *dataSource)
{
    dataSource_.reset(dataSource);
    // Cleared so that title() asks the delegate instead of the items, which stay stored.
    ownItems_ = false;
    reloadAllComponents();
}

void ListPicker::setDelegate(ListPickerDelegate *delegate)
{
    delegate_.reset(delegate);
    // The delegate supplies titles, not counts, so a repaint is enough.
    update();
}

void ListPicker::setItems(const QStringList &items)
{
    items_ = items;
    ownItems_ = true;
    // Must be dropped before the reload, as rebuild prefers a data source to the own items.
    dataSource_.reset(nullptr);
    reloadAllComponents();
}

void ListPicker::rebuild()
{
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfComponentsInPicker(this)) : (ownItems_ ? 1 : 0);
    // The old wheels are kept aside so that each component keeps its selection by index.
    std::vector<Wheel> old = std::move(wheels_);
    wheels_ = std::vector<Wheel>(size_t(count));
    for (int c = 0; c < count; ++c) {
        Wheel &w = wheels_[size_t(c)];
        w.rows = dataSource_ ? std::max(0, dataSource_->numberOfRowsInComponent(this, c)) : int(items_.size());
        const int previous = size_t(c) < old.size() ? old[size_t(c)].selected : 0;
        // Row 7 of 10 becomes row 3 when 4 rows remain. An empty wheel has selection -1 but
        // position 0.
        w.selected = w.rows == 0 ? -1 : std::clamp(previous, 0, w.rows - 1);
        w.position = std::max(0, w.selected);
    }
    // The animations are children of the picker, so dropping the wheels does not delete them.
    for (Wheel &w : old)
        if (w.animation)
            w.animation->deleteLater();
    update();
}

void ListPicker::reloadAllComponents() { rebuild(); }

void ListPicker::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    // With neither source there is nothing to count from, and the wheel stays as it is.
    if (!dataSource_ && !ownItems_)
        return;
    // A different number of components changes the layout of all the wheels, so one alone cannot
    // be refreshed.
    if (dataSource_ && dataSource_->numberOfComponentsInPicker(this) != numberOfComponents()) {
        rebuild();
        return;
    }
    Wheel &w = wheels_[size_t(component)];
    // A running animation would go on writing positions meant for the old rows.
    if (w.animation) {
        w.animation->stop();
        w.animation->deleteLater();
    }
    w.rows = dataSource_ ? std::max(0, dataSource_->numberOfRowsInComponent(this, component)) : int(items_.size());
    w.selected = w.rows == 0 ? -1 : std::clamp(w.selected, 0, w.rows - 1);
    w.position = std::max(0, w.selected);
    update();
}

int ListPicker::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[size_t(component)].rows : 0;
}

int ListPicker::selectedRowInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[size_t(component)].selected : -1;
}

// Passes false for byUser, which keeps the move unreported; settle takes the component first.
void ListPicker::selectRow(int row, int component, bool animated) { settle(component, row, animated, false); }

// The selection changes at once and the position follows, so selectedRowInComponent gives the
// target row while the wheel is still moving.
void ListPicker::settle(int component, int row, bool animated, bool byUser)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Wheel &w = wheels_[size_t(component)];
    if (w.rows == 0)
        return;
    row = std::clamp(row, 0, w.rows - 1);
    // Compared after clamping: a step past the last row lands on the same row and is not reported.
    const bool changed = row != w.selected;
    w.selected = row;
    if (w.animation) {
        w.animation->stop();
        w.animation->deleteLater();
    }
    // A hidden picker, or a wheel already within 0.01 of the row, jumps without animation.
    if (animated && isVisible() && std::abs(w.position - row) > 0.01) {
        auto *animation = new QVariantAnimation(this);
        w.animation = animation;
        animation->setDuration(150);
        animation->setStartValue(w.position);
        animation->setEndValue(qreal(row));
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // Holds the index, not a reference to the Wheel, because rebuild replaces the vector; the
        // size check covers a wheel that has gone.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, component](const QVariant &v) {
            if (size_t(component) < wheels_.size()) {
                wheels_[size_t(component)].position = v.toReal();
                update();
            }
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        w.position = row;
        update();
    }
    // Reported when the move starts, not when it ends, and to the delegate before the signal. The
    // Wheel reference is not used after this point, since a handler may reload the picker.
    if (byUser && changed) {
        if (delegate_)
            delegate_->didSelectRow(this, row, component);
        emit rowSelected(row, component);
    }
}

QRect ListPicker::componentRect(int component) const
{
    // At least 1, so that a picker without wheels does not divide by zero.
    const int n = std::max(1, numberOfComponents());
    const int w = width() / n;
    // The last wheel takes the remainder: 320 across three wheels gives 106, 106 and 108.
    return {component * w, 0, component == n - 1 ? width() - component * w : w, height()};
}

QPoint ListPicker::rowCenter(int row, int component) const
{
    const QRect r = componentRect(component);
    const qreal position = component >= 0 && component < numberOfComponents() ? wheels_[size_t(component)].position : 0;
    // At height 216 and position 1, row 2 is centred at 108 + 36 = 144.
    return {r.center().x(), int(std::lround(height() / 2.0 + (row - position) * kRowHeight))};
}

int ListPicker::componentAt(const QPoint &pos) const
{
    for (int c = 0; c < numberOfComponents(); ++c)
        if (componentRect(c).contains(pos))
            return c;
    return -1;
}

QString ListPicker::title(int row, int component)
{
    if (ownItems_)
        return items_.value(row);
    return delegate_ ? delegate_->titleForRow(this, row, component) : QString();
}

void ListPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = height();
    // At height 216 the band starts at 90 and is 36 high, centred on 108.
    const QRect band(0, h / 2 - kRowHeight / 2, width(), kRowHeight);
    p.fillRect(band, UiStyle::background());
    p.fillRect(QRect(band.left(), band.top(), band.width(), 1), UiStyle::separator());
    p.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), UiStyle::separator());
    const QFont near = UiStyle::font(17, true), far = UiStyle::font(UiStyle::kBodySize);
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Wheel &w = wheels_[size_t(c)];
        const QRect cr = componentRect(c);
        p.save();
        p.setClipRect(cr);
        // Rows to draw on either side of the position: 216 / 72 + 1 = 4, where the extra one
        // covers rows cut by the edge.
        const int half = h / (2 * kRowHeight) + 1;
        const int first = std::max(0, int(std::floor(w.position)) - half);
        // An empty wheel gives -1 here, so the loop does not run.
        const int last = std::min(w.rows - 1, int(std::ceil(w.position)) + half);
        for (int r = first; r <= last; ++r) {
            const qreal distance = std::abs(r - w.position);
            const int y = int(std::lround(h / 2.0 + (r - w.position) * kRowHeight));
            // The row within half a step of the band gets the stronger look, so the emphasis
            // passes on halfway between two rows.
            p.setFont(distance < 0.5 ? near : far);
            p.setPen(distance < 0.5 ? UiStyle::text() : UiStyle::hintText());
            p.drawText(QRect(cr.left() + 4, y - kRowHeight / 2, cr.width() - 8, kRowHeight), Qt::AlignCenter,
                       title(r, c));
        }
        p.restore();
    }
}

void ListPicker::mousePressEvent(QMouseEvent *event)
{
    pressedComponent_ = componentAt(event->position().toPoint());
    pressPos_ = event->position().toPoint();
    dragging_ = false;
    if (pressedComponent_ >= 0) {
        Wheel &w = wheels_[size_t(pressedComponent_)];
        // Pressing catches a moving wheel, and a drag then continues from where it stopped.
        if (w.animation) {
            w.animation->stop();
            w.animation->deleteLater();
        }
        pressPosition_ = w.position;
    }
    event->accept();
}

void ListPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedComponent_ < 0)
        return;
    const int dy = event->position().toPoint().y() - pressPos_.y();
    // Up to 4 pixels still count as a click. Once a drag has begun, smaller distances move the
    // wheel too.
    if (!dragging_ && std::abs(dy) <= 4)
        return;
    dragging_ = true;
    Wheel &w = wheels_[size_t(pressedComponent_)];
    // Pulling down 36 pixels goes back one row. The 0.4 of play at the ends stays below half a
    // row, so rounding on release still gives an existing row: 5 rows allow -0.4 to 4.4.
    w.position = std::clamp(pressPosition_ - qreal(dy) / kRowHeight, -0.4, std::max(0, w.rows - 1) + 0.4);
    update();
}

void ListPicker::mouseReleaseEvent(QMouseEvent *event)
{
    const int c = pressedComponent_;
    pressedComponent_ = -1;
    // The number of wheels may have changed between press and release.
    if (c < 0 || c >= numberOfComponents())
        return;
    const Wheel &w = wheels_[size_t(c)];
    int row;
    if (dragging_)
        row = int(std::lround(w.position));
    else
        row = int(std::lround(w.position + (event->position().y() - height() / 2.0) / kRowHeight));
    dragging_ = false;
    // Needed even when the row is unchanged, as it brings a wheel left between rows back onto the
    // band.
    settle(c, row, true, true);
}

void ListPicker::wheelEvent(QWheelEvent *event)
{
    const int c = componentAt(event->position().toPoint());
    if (c < 0 || event->angleDelta().y() == 0)
        return;
    // One row per event, whatever the size of the delta. It counts from the selection, not the
    // moving position, so quick steps add up during an animation.
    settle(c, selectedRowInComponent(c) + (event->angleDelta().y() > 0 ? -1 : 1), true, true);
    event->accept();
}
