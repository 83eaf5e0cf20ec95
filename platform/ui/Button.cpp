/*
 * Keeps a button's look per state and paints it as a background, a picture and a title. The
 * setters store values and ask for a repaint; paintEvent() takes the current state and looks up
 * each value through pick(), with the normal state as fallback. titleRect() and imageRect() work
 * out their places separately but from the same group width, which keeps the two parts side by
 * side. The two spacing helpers only set edge insets, computed at the time of the call.
 */
#include "platform/ui/Button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

Button::Button(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    titleColors_.insert(State::Normal, Qt::white);
}

Button::~Button() = default;

// A stored value wins even when it is empty or null: an empty highlighted title blanks the title
// while pressed and does not fall back to the normal one. The fallback serves when the normal
// state has no value either.
template <class T>
T Button::pick(const QHash<State, T> &values, State state, T fallback)
{
    auto it = values.constFind(state);
    if (it != values.constEnd())
        return *it;
    it = values.constFind(State::Normal);
    return it != values.constEnd() ? *it : fallback;
}

void Button::setTitle(const QString &title, State state)
{
    titles_.insert(state, title);
    // The base class has a single text, so only the normal title is passed on to it; painting
    // reads titles_.
    if (state == State::Normal)
        setText(title);
    update();
}

QString Button::title(State state) const { return pick(titles_, state); }

void Button::setTitleColor(const QColor &color, State state)
{
    titleColors_.insert(state, color);
    update();
}

QColor Button::titleColor(State state) const { return pick(titleColors_, state, QColor(Qt::white)); }

void Button::setImage(const QImage &image, State state)
{
    images_.insert(state, image);
    update();
}

QImage Button::image(State state) const { return pick(images_, state); }

void Button::setBackgroundImage(const StretchableImage &image, State state)
{
    // A state has a finished background or a maker, not both. Without this removal, an earlier
    // maker would later replace the image set here.
    pendingBackgrounds_.remove(state);
    backgrounds_.insert(state, image);
    update();
}

void Button::setBackgroundImageOnFirstUse(BackgroundMaker make, State state)
{
    backgrounds_.remove(state);
    pendingBackgrounds_.insert(state, std::move(make));
    update();
}

void Button::makePendingBackground(State state) const
{
    auto it = pendingBackgrounds_.find(state);
    if (it == pendingBackgrounds_.end())
        return;
    // The maker is taken out of the table before it runs, so it runs once, and a maker that asks
    // this button for the same background does not start itself again.
    const BackgroundMaker make = std::move(*it);
    pendingBackgrounds_.erase(it);
    backgrounds_.insert(state, make());
}

StretchableImage Button::backgroundImage(State state) const
{
    makePendingBackground(state);
    // The normal background is made only when this state has none of its own, since pick() then
    // falls back to it.
    if (!backgrounds_.contains(state))
        makePendingBackground(State::Normal);
    return pick(backgrounds_, state);
}

void Button::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

Button::State Button::currentState() const
{
    // The order decides between states that hold together: a selected button looks highlighted
    // while pressed, and a disabled one looks disabled even if selected.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    return selected_ ? State::Selected : State::Normal;
}

void Button::setContentEdgeInsets(const QMarginsF &insets)
{
    contentInsets_ = insets;
    update();
}

void Button::setTitleEdgeInsets(const QMarginsF &insets)
{
    titleInsets_ = insets;
    update();
}

void Button::setImageEdgeInsets(const QMarginsF &insets)
{
    imageInsets_ = insets;
    update();
}

void Button::setContentHorizontalAlignment(HorizontalAlignment alignment)
{
    hAlign_ = alignment;
    update();
}

void Button::setContentVerticalAlignment(VerticalAlignment alignment)
{
    vAlign_ = alignment;
    update();
}

QRectF Button::contentRect() const { return QRectF(rect()) - contentInsets_; }

qreal Button::titleWidth() const
{
    const QString t = currentTitle();
    return t.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(t);
}

qreal Button::imageWidth() const
{
    const QImage i = currentImage();
    return i.isNull() ? 0 : i.deviceIndependentSize().width();
}

// The title gets what is left of its area beside the picture.
qreal Button::shownTitleWidth() const
{
    const QRectF area = contentRect() - titleInsets_;
    // With an area 100 wide and a picture of 20, a title of 90 is cut to 80. The inner max keeps
    // the upper bound from going below zero, which std::clamp does not allow.
    return std::clamp(titleWidth(), 0.0, std::max(0.0, area.width() - imageWidth()));
}

qreal Button::groupX(const QRectF &area, qreal groupWidth) const
{
    switch (hAlign_) {
    case HorizontalAlignment::Left:
        return area.left();
    case HorizontalAlignment::Right:
        return area.right() - groupWidth;
    case HorizontalAlignment::Center:
        break;
    }
    return area.left() + (area.width() - groupWidth) / 2;
}

qreal Button::alignedY(const QRectF &area, qreal height) const
{
    switch (vAlign_) {
    case VerticalAlignment::Top:
        return area.top();
    case VerticalAlignment::Bottom:
        return area.bottom() - height;
    case VerticalAlignment::Center:
        break;
    }
    return area.top() + (area.height() - height) / 2;
}

// Title and picture are laid out as one group in the content rectangle, each within its own
// area (the content rectangle less its edge insets): with centred content an inset pair moves
// the part by half its difference, with left-aligned content by the left inset.
QRectF Button::titleRect() const
{
    if (currentTitle().isEmpty())
        return {};
    // In a button 100 wide with a picture of 20 and a title of 40, the centred group starts at 20
    // and the title at 40. A left title inset of 10 narrows the area to 90, and the title moves by
    // 5 to 45.
    const QRectF area = contentRect() - titleInsets_;
    const qreal iw = imageWidth(), tw = shownTitleWidth();
    const qreal th = QFontMetricsF(font()).height();
    return QRectF(groupX(area, iw + tw) + iw, alignedY(area, th), tw, th);
}

QRectF Button::imageRect() const
{
    const QImage i = currentImage();
    if (i.isNull())
        return {};
    const QRectF area = contentRect() - imageInsets_;
    const QSizeF s = i.deviceIndependentSize();
    // Uses the shortened title width, as titleRect() does; the full width would pull the picture
    // away from a title that is cut.
    return QRectF(groupX(area, s.width() + shownTitleWidth()), alignedY(area, s.height()), s.width(), s.height());
}

void Button::layoutImageRightOfText(qreal spacing)
{
    // With width 100, picture 20, title 40 and spacing 10, the room is 40 and half is 5: the
    // centred title moves to 15 and the picture to 65, 10 past the title's end. At width 70 the
    // room is only 10, so half is 2.5 and the gap 5. Call this again when the width, font, title
    // or picture changes.
    const qreal iw = imageWidth(), tw = titleWidth();
    const qreal room = width() - iw - tw;
    qreal half = 0;
    if (room != 0)
        half = room < 2 * spacing ? room / 4 : spacing / 2;
    setTitleEdgeInsets(insets(0, -(iw + half), 0, iw + half));
    setImageEdgeInsets(insets(0, tw + half, 0, -(tw + half)));
}

void Button::centerButtonAndImageWithSpacing(qreal spacing)
{
    // Centred, each part moves away from the other by half the spacing; left-aligned, the picture
    // stays and the title moves by all of it.
    setImageEdgeInsets(insets(0, 0, 0, spacing));
    setTitleEdgeInsets(insets(0, spacing, 0, 0));
}

QSize Button::sizeHint() const
{
    const QFontMetricsF fm(font());
    const QImage i = currentImage();
    const QSizeF is = i.isNull() ? QSizeF() : i.deviceIndependentSize();
    const qreal w = is.width() + titleWidth() + contentInsets_.left() + contentInsets_.right();
    const qreal h = std::max(is.height(), fm.height()) + contentInsets_.top() + contentInsets_.bottom();
    // The hint is at least as large as the normal background, so asking for it runs that
    // background's maker if it is still pending.
    return QSizeF(w, h).toSize().expandedTo(backgroundImage().size());
}

void Button::setCornerRadius(qreal radius)
{
    cornerRadius_ = std::max<qreal>(0, radius);
    update();
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (cornerRadius_ > 0) {
        QPainterPath corners;
        corners.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        // Set before anything is drawn, so the background, picture and title are all clipped.
        painter.setClipPath(corners);
    }
    const State state = currentState();
    const StretchableImage background = backgroundImage(state);
    if (!background.isNull())
        background.draw(painter, rect());
    const QImage picture = image(state);
    if (!picture.isNull())
        painter.drawImage(imageRect(), picture);
    const QString t = title(state);
    if (!t.isEmpty()) {
        const QRectF r = titleRect();
        painter.setFont(font());
        painter.setPen(titleColor(state));
        // The extra half point keeps rounding from cutting a title that fits its rectangle
        // exactly.
        const QString shown = QFontMetricsF(font()).elidedText(t, Qt::ElideRight, r.width() + 0.5);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}
