/*
 * Builds and paints one table row: a content view with optional labels and an image, an accessory
 * at the right, background views and the edit-mode delete controls. The labels, the image view and
 * the delete controls are created on first use. Setters store their state, then call
 * layoutSubviews, which works out all child geometry afresh, or refreshSelection, which switches
 * the selected look. The edit controls work in two steps: the round control toggles the
 * confirmation button, and a click on that button only emits a signal, since the cell deletes no
 * row itself.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/UiStyle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
// The standard accessory marks: a chevron or a check, drawn in the cell's right margin.
class AccessoryMark final : public QWidget {
public:
    AccessoryMark(TableViewCell::AccessoryType type, QWidget *parent) : QWidget(parent), type_(type)
    {
        resize(20, 20);
    }
    void setType(TableViewCell::AccessoryType type)
    {
        type_ = type;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        QPainterPath path;
        // Any type other than DisclosureIndicator is drawn as a check. None does not get here,
        // because setAccessoryType deletes the mark for it.
        if (type_ == TableViewCell::AccessoryType::DisclosureIndicator) {
            p.setPen(QPen(UiStyle::hintText(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            path.moveTo(c.x() - 3, c.y() - 6);
            path.lineTo(c.x() + 3, c.y());
            path.lineTo(c.x() - 3, c.y() + 6);
        } else {
            p.setPen(QPen(UiStyle::primary(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            path.moveTo(c.x() - 6, c.y());
            path.lineTo(c.x() - 2, c.y() + 4);
            path.lineTo(c.x() + 6, c.y() - 5);
        }
        p.drawPath(path);
    }

private:
    TableViewCell::AccessoryType type_;
};

// The round red control with a white bar that edit mode puts before a row.
class DeleteControl final : public QAbstractButton {
public:
    explicit DeleteControl(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("deleteControl"));
        resize(kSize, kSize);
        setCursor(Qt::PointingHandCursor);
    }
    static constexpr int kSize = 30;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The circle is inset by 5 on each side, so it is 20 across while the whole 30 by 30
        // widget takes the press.
        const QRectF circle = QRectF(rect()).adjusted(5, 5, -5, -5);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? UiStyle::accent().darker(120) : UiStyle::accent());
        p.drawEllipse(circle);
        p.setBrush(Qt::white);
        const QPointF c = circle.center();
        p.drawRoundedRect(QRectF(c.x() - 5.5, c.y() - 1.25, 11, 2.5), 1, 1);
    }
};

// The red "删除" button that confirms the delete of a row.
class DeleteConfirmationButton final : public QAbstractButton {
public:
    explicit DeleteConfirmationButton(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("deleteConfirmationButton"));
        setText(QStringLiteral("删除"));
        setFont(UiStyle::font(UiStyle::kBodySize, true));
        resize(kWidth, kHeight);
        setCursor(Qt::PointingHandCursor);
    }
    static constexpr int kWidth = 62;
    static constexpr int kHeight = 32;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? UiStyle::accent().darker(120) : UiStyle::accent());
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Plain text format makes markup in row data appear literally. The explicit show is needed because
// a child added to a parent that is already visible stays hidden otherwise.
QLabel *makeLabel(QWidget *parent, int pixelSize, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiStyle::font(pixelSize));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->show();
    return label;
}
}

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), style_(style), reuseIdentifier_(reuseIdentifier), contentView_(new QWidget(this)),
      backgroundColor_(UiStyle::cell()), separatorColor_(UiStyle::separator())
{
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

// Calling this creates the label if there is none, so even a read can change the layout. The
// layout follows at once because a new label has no place in the row until then.
QLabel *TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = makeLabel(contentView_, UiStyle::kBodySize, UiStyle::text());
        layoutSubviews();
    }
    return textLabel_;
}

// Creating this label also moves the text label in some styles: Subtitle shifts it to the upper
// half, and Value1 cuts it to the left half.
QLabel *TableViewCell::detailTextLabel()
{
    if (!detailTextLabel_) {
        const bool small = style_ == Style::Subtitle || style_ == Style::Value2;
        detailTextLabel_ = makeLabel(contentView_, small ? UiStyle::kSecondarySize : UiStyle::kBodySize,
                                     UiStyle::secondaryText());
        if (style_ == Style::Value1)
            detailTextLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layoutSubviews();
    }
    return detailTextLabel_;
}

ImageView *TableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = new ImageView(contentView_);
        imageView_->setContentMode(ImageView::ContentMode::AspectFit);
        imageView_->show();
        layoutSubviews();
    }
    return imageView_;
}

// The cast to AccessoryMark holds because accessoryIndicator_ is given no other kind of widget
// here. Keep it so, or give a new kind its own branch.
void TableViewCell::setAccessoryType(AccessoryType type)
{
    accessoryType_ = type;
    if (type == AccessoryType::None) {
        delete accessoryIndicator_;
        accessoryIndicator_ = nullptr;
    } else if (!accessoryIndicator_) {
        accessoryIndicator_ = new AccessoryMark(type, this);
        accessoryIndicator_->show();
    } else {
        static_cast<AccessoryMark *>(accessoryIndicator_)->setType(type);
    }
    layoutSubviews();
}

// Puts a view in a slot and makes the cell its parent, so the cell deletes it. The early return
// matters: setting the current view again would otherwise schedule it for deletion. A null view
// just empties the slot. setParent hides a widget, hence the show.
void TableViewCell::adopt(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return;
    if (slot)
        slot->deleteLater();
    slot = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    adopt(accessoryView_, view);
    layoutSubviews();
}

void TableViewCell::setBackgroundView(QWidget *view)
{
    adopt(backgroundView_, view);
    // adopt has just shown the view, so a selected cell that has a selected background must hide
    // this one again.
    refreshSelection();
    layoutSubviews();
}

void TableViewCell::setSelectedBackgroundView(QWidget *view)
{
    adopt(selectedBackgroundView_, view);
    // adopt shows the new view even when the cell is not selected; this hides it until it is
    // wanted.
    refreshSelection();
    layoutSubviews();
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    selectionStyle_ = style;
    refreshSelection();
}

// The second argument is not used: the new state shows at once.
void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    refreshSelection();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    refreshSelection();
}

// With a selected background view, the two background views swap visibility. Without one, the
// repaint lets paintBackground fill the selection colour.
void TableViewCell::refreshSelection()
{
    const bool shown = (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None;
    if (selectedBackgroundView_) {
        selectedBackgroundView_->setVisible(shown);
        if (backgroundView_)
            backgroundView_->setVisible(!shown);
    }
    update();
}

void TableViewCell::setIndentationLevel(int level)
{
    indentationLevel_ = std::max(0, level);
    layoutSubviews();
}

void TableViewCell::setIndentationWidth(int width)
{
    indentationWidth_ = std::max(0, width);
    layoutSubviews();
}

// A visible separator takes one pixel from the height given to the children, so a change needs a
// new layout as well as a repaint.
void TableViewCell::setSeparator(bool visible, const QColor &color)
{
    if (separatorVisible_ == visible && separatorColor_ == color)
        return;
    separatorVisible_ = visible;
    separatorColor_ = color;
    layoutSubviews();
    update();
}

// Resets only selection, highlight and the delete button. Texts, image, accessory and edit mode
// stay as they were, so whoever fills the cell again must set them.
void TableViewCell::prepareForReuse()
{
    setSelected(false, false);
    setHighlighted(false);
    setShowingDeleteConfirmation(false);
}

void TableViewCell::setEditing(bool editing, bool)
{
    if (editing_ == editing)
        return;
    editing_ = editing;
    // Both controls are created together and then kept, hidden outside edit mode. layoutSubviews
    // relies on the pair: it uses deleteButton_ after checking editingControl_ alone.
    if (editing && !editingControl_) {
        editingControl_ = new DeleteControl(this);
        connect(editingControl_, &QAbstractButton::clicked, this,
                [this] { setShowingDeleteConfirmation(!isShowingDeleteConfirmation()); });
        deleteButton_ = new DeleteConfirmationButton(this);
        deleteButton_->hide();
        connect(deleteButton_, &QAbstractButton::clicked, this, [this] { emit deleteConfirmed(this); });
    }
    if (editingControl_)
        editingControl_->setVisible(editing);
    if (!editing)
        setShowingDeleteConfirmation(false);
    layoutSubviews();
}

// Uses isHidden, not isVisible, because isVisible is also false while a parent is hidden, and the
// button would then seem closed.
bool TableViewCell::isShowingDeleteConfirmation() const { return deleteButton_ && !deleteButton_->isHidden(); }

// Outside edit mode a request to show counts as a request to hide. The signal goes out only on a
// real change, and after the layout, so listeners find the cell already arranged.
void TableViewCell::setShowingDeleteConfirmation(bool showing)
{
    showing = showing && editing_;
    if (!deleteButton_ || isShowingDeleteConfirmation() == showing)
        return;
    deleteButton_->setVisible(showing);
    layoutSubviews();
    emit deleteConfirmationToggled(this, showing);
}

// The left margin of the content and the start of the separator: level 2 with a width of 10 gives
// 15 + 20 = 35.
int TableViewCell::contentLeft() const { return 15 + indentationLevel_ * indentationWidth_; }

void TableViewCell::layoutSubviews()
{
    const int w = width(), h = height() - (separatorVisible_ ? 1 : 0);
    int accessoryWidth = 0;
    if (accessoryView_) {
        // Qt sets WA_Resized once a widget has been given a size, so a view nobody sized takes its
        // size hint. The setGeometry below sets the flag too, which keeps that size in later
        // layouts.
        const QSize s = accessoryView_->testAttribute(Qt::WA_Resized) ? accessoryView_->size() : accessoryView_->sizeHint();
        accessoryView_->setGeometry(w - 10 - s.width(), (h - s.height()) / 2, s.width(), s.height());
        // Ten pixels of margin at the right and ten of gap: a view 50 wide in a 320 wide cell
        // starts at 260, and the content ends at 250.
        accessoryWidth = s.width() + 20;
    } else if (accessoryIndicator_) {
        accessoryIndicator_->setGeometry(w - 30, (h - 20) / 2, 20, 20);
        accessoryWidth = 35;
    }
    for (QWidget *b : {backgroundView_.data(), selectedBackgroundView_.data()})
        if (b) {
            b->setGeometry(rect());
            b->lower();
        }
    const int indent = editing_ ? kEditingIndent : 0;
    // The delete button takes the right edge: the content gives way to it.
    if (isShowingDeleteConfirmation())
        accessoryWidth = std::max(accessoryWidth, deleteButton_->width() + 20);
    // The clamps keep a very narrow or flat cell from asking for a negative size.
    contentView_->setGeometry(indent, 0, std::max(0, w - accessoryWidth - indent), std::max(0, h));
    contentView_->raise();
    if (editingControl_) {
        editingControl_->move((kEditingIndent - editingControl_->width()) / 2 + 2, (h - editingControl_->height()) / 2);
        editingControl_->raise();
        deleteButton_->move(w - 10 - deleteButton_->width(), (h - deleteButton_->height()) / 2);
        deleteButton_->raise();
    }
    if (accessoryView_)
        accessoryView_->raise();
    if (accessoryIndicator_)
        accessoryIndicator_->raise();

    const int cw = contentView_->width();
    int x = contentLeft();
    if (imageView_ && !imageView_->sizeHint().isEmpty()) {
        // Each side is capped at the row height separately, so a 100 by 30 hint in a 43 high row
        // becomes 43 by 30.
        const QSize s = imageView_->sizeHint().boundedTo(QSize(h, h));
        imageView_->setGeometry(x, (h - s.height()) / 2, s.width(), s.height());
        x += s.width() + 10;
    }
    // accessoryWidth already includes some gap, so a smaller margin is enough beside an accessory.
    // In a 320 wide cell outside edit mode the text ends at 305 without one, and at 285 - 5 = 280
    // with a standard mark.
    const int right = cw - (accessoryWidth ? 5 : 15);
    switch (style_) {
    case Style::Default:
        if (textLabel_)
            textLabel_->setGeometry(x, 0, std::max(0, right - x), h);
        break;
    case Style::Subtitle:
        if (textLabel_)
            textLabel_->setGeometry(x, detailTextLabel_ ? h / 2 - 20 : 0, std::max(0, right - x), detailTextLabel_ ? 20 : h);
        if (detailTextLabel_)
            detailTextLabel_->setGeometry(x, h / 2 + 1, std::max(0, right - x), 18);
        break;
    case Style::Value1: {
        // With x = 15 and right = 305, half is 145: the text runs from 15 to 160 and the detail
        // from 160 to 305.
        const int half = (right - x) / 2;
        if (textLabel_)
            textLabel_->setGeometry(x, 0, std::max(0, detailTextLabel_ ? half : right - x), h);
        if (detailTextLabel_)
            detailTextLabel_->setGeometry(x + half, 0, std::max(0, right - x - half), h);
        break;
    }
    case Style::Value2:
        if (textLabel_) {
            textLabel_->setGeometry(x, 0, 70, h);
            // Set again at each layout, so another alignment given to this label lasts only until
            // the next one.
            textLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (detailTextLabel_)
            detailTextLabel_->setGeometry(x + 80, 0, std::max(0, right - x - 80), h);
        break;
    }
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

// A selected background view replaces the selection fill. A fully transparent background colour
// paints nothing, leaving what lies behind the cell in view.
void TableViewCell::paintBackground(QPainter &painter)
{
    const bool shown = (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None;
    if (shown && !selectedBackgroundView_)
        painter.fillRect(rect(), UiStyle::cellSelected());
    else if (!backgroundView_ && backgroundColor_.alpha() > 0)
        painter.fillRect(rect(), backgroundColor_);
}

// The separator is painted after the background, which would cover it otherwise, in the bottom
// pixel row that layoutSubviews keeps clear of the content view.
void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    if (separatorVisible_)
        painter.fillRect(QRect(contentLeft(), height() - 1, width() - contentLeft(), 1), separatorColor_);
}
