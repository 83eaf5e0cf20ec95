/*
 * Shows a search field with an optional cancel button and keeps an editing state of its own beside
 * the field's focus, reported to a delegate that may be null. Focus events caught by the event
 * filter begin and end the editing after asking the delegate, and resignFirstResponder ends it
 * from code by the same questions. layoutSubviews places the field and the button, and paintEvent
 * draws the white box and magnifier at the field's place, the field itself being transparent.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBarDelegate.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMargin = 8;
constexpr int kFieldHeight = 28;
constexpr int kCancelWidth = 54;
constexpr int kCancelHeight = 30;
constexpr int kMagnifierRoom = 26;
}

SearchBar::SearchBar(const QRect &frame, QWidget *parent)
    : QWidget(parent), field_(new QLineEdit(this)), cancel_(new Button(this))
{
    field_->setFrame(false);
    // Editing starts by a tap or becomeFirstResponder, never because the window got active.
    field_->setFocusPolicy(Qt::ClickFocus);
    field_->setClearButtonEnabled(true);
    field_->setFont(UiStyle::font(14));
    // The magnifier painted behind the field ends about 23 from the field's left edge, so a margin
    // of 26 keeps the text clear of it.
    field_->setTextMargins(kMagnifierRoom, 0, 4, 0);
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #222222; }"));
    field_->installEventFilter(this);
    // textEdited is not emitted for setText, so the delegate is not told of texts set by code.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (delegate_)
            delegate_->textDidChange(this, text);
    });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (delegate_)
            delegate_->searchBarSearchButtonClicked(this);
    });

    cancel_->setTitle(QStringLiteral("取消"));
    cancel_->setFont(UiStyle::font(13, true));
    cancel_->setTitleColor(UiStyle::primary());
    cancel_->setTitleColor(UiStyle::primaryPressed(), Button::State::Highlighted);
    cancel_->hide();
    connect(cancel_, &Button::clicked, this, [this] {
        if (delegate_)
            delegate_->searchBarCancelButtonClicked(this);
    });

    setGeometry(frame.isValid() ? frame : QRect(0, 0, 320, kHeight));
}

SearchBar::~SearchBar() { field_->removeEventFilter(this); }

QString SearchBar::text() const { return field_->text(); }

void SearchBar::setText(const QString &text) { field_->setText(text); }

QString SearchBar::placeholder() const { return field_->placeholderText(); }

void SearchBar::setPlaceholder(const QString &placeholder) { field_->setPlaceholderText(placeholder); }

void SearchBar::setShowsCancelButton(bool shows)
{
    showsCancel_ = shows;
    layoutSubviews();
}

void SearchBar::setBackgroundImage(const QImage &image)
{
    background_ = image;
    update();
}

bool SearchBar::isFirstResponder() const { return editing_; }

bool SearchBar::becomeFirstResponder()
{
    if (editing_)
        return true;
    // In an active window FocusIn arrives before setFocus returns, so editing_ already tells
    // whether the delegate agreed. In an inactive one the focus comes with the window's
    // activation, and this returns false until then.
    field_->setFocus(Qt::OtherFocusReason);
    return editing_;
}

bool SearchBar::resignFirstResponder()
{
    if (!editing_)
        return true;
    if (delegate_ && !delegate_->searchBarShouldEndEditing(this))
        return false;
    // clearFocus delivers FocusOut at once. With editing_ already false and ending_ true the
    // filter passes it over, so the delegate is asked once and gets the one notice sent below.
    ending_ = true;
    editing_ = false;
    field_->clearFocus();
    ending_ = false;
    if (delegate_)
        delegate_->searchBarTextDidEndEditing(this);
    return true;
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field_) {
        if (event->type() == QEvent::FocusIn && !editing_) {
            if (delegate_ && !delegate_->searchBarShouldBeginEditing(this)) {
                // The FocusOut this causes finds editing_ false and is passed over; returning true
                // keeps the FocusIn from the field.
                field_->clearFocus();
                return true;
            }
            editing_ = true;
            if (delegate_)
                delegate_->searchBarTextDidBeginEditing(this);
        } else if (event->type() == QEvent::FocusOut && editing_ && !ending_) {
            // Focus moved elsewhere (a tap outside): the same as resigning.
            if (delegate_ && !delegate_->searchBarShouldEndEditing(this))
                return false;
            editing_ = false;
            if (delegate_)
                delegate_->searchBarTextDidEndEditing(this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBar::layoutSubviews()
{
    // At a width of 320 the field is 304 wide without the button; with it the button starts at 258
    // and the field shrinks to 242.
    int fieldRight = width() - kMargin;
    if (showsCancel_) {
        cancel_->setGeometry(width() - kMargin - kCancelWidth, (height() - kCancelHeight) / 2, kCancelWidth,
                             kCancelHeight);
        cancel_->show();
        fieldRight = cancel_->x() - kMargin;
    } else {
        cancel_->hide();
    }
    field_->setGeometry(kMargin, (height() - kFieldHeight) / 2, fieldRight - kMargin, kFieldHeight);
    // The white box is painted by this widget, so it has to be redrawn when the field moves.
    update();
}

void SearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void SearchBar::drawBackground(QPainter &painter)
{
    if (!background_.isNull()) {
        painter.drawImage(QRectF(rect()), background_);
        return;
    }
    painter.fillRect(rect(), UiStyle::placeholder());
    painter.fillRect(QRect(0, height() - 1, width(), 1), UiStyle::separator());
}

void SearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawBackground(painter);

    // The field's rounded white box and its magnifier.
    const QRectF box = QRectF(field_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The half-pixel inset puts the 1-wide outline on pixel centres. A field 28 high gives a box
    // of 27 and a radius of 13.5, so the ends are half circles.
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(path, Qt::white);
    painter.setPen(QPen(UiStyle::separator(), 1));
    painter.drawPath(path);
    const QPointF centre(box.left() + 14, box.center().y() - 1);
    painter.setPen(QPen(UiStyle::hintText(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(centre, 5, 5);
    painter.drawLine(centre + QPointF(3.8, 3.8), centre + QPointF(7, 7));
}
