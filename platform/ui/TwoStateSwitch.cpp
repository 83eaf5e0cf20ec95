/*
 * Draws and animates the switch from two values: on_, the state, which changes at once, and knob_,
 * a position that follows it and decides the painted track colour, knob place and text. Clicks and
 * keys go through toggleByUser, which calls setOn and then emits valueChanged.
 */
#include "platform/ui/TwoStateSwitch.h"

#include "platform/ui/UiStyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TwoStateSwitch::TwoStateSwitch(const QString &onText, const QString &offText, QWidget *parent)
    : QWidget(parent), onText_(onText), offText_(offText)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

TwoStateSwitch::~TwoStateSwitch() = default;

QSize TwoStateSwitch::sizeHint() const { return {80, 27}; }

void TwoStateSwitch::setOnText(const QString &text)
{
    onText_ = text;
    update();
}

void TwoStateSwitch::setOffText(const QString &text)
{
    offText_ = text;
    update();
}

void TwoStateSwitch::setOn(bool on, bool animated)
{
    // Ends a slide still under way, so that two animations never write knob_ together. The next
    // one starts from where the knob stands, so reversing halfway does not jump.
    if (animation_) {
        animation_->stop();
        animation_->deleteLater();
        animation_ = nullptr;
    }
    on_ = on;
    const qreal target = on ? 1.0 : 0.0;
    // A switch that is not on screen takes the end position directly, with no slide to watch.
    if (!animated || !isVisible()) {
        knob_ = target;
        update();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation_ = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(knob_);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        knob_ = v.toReal();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TwoStateSwitch::toggleByUser()
{
    setOn(!on_, true);
    emit valueChanged(on_);
}

void TwoStateSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void TwoStateSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts only a left press followed by a left release inside the widget; dragging off before
    // letting go cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && isEnabled())
        toggleByUser();
}

void TwoStateSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
        toggleByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TwoStateSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget: at 80 x 27 the track is
    // 79 x 26.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    auto mix = [](const QColor &a, const QColor &b, qreal t) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    };
    const QColor off = UiStyle::placeholder();
    p.setPen(QPen(UiStyle::separator(), 1));
    p.setBrush(mix(off, UiStyle::primary(), knob_));
    // The opacity stays set for the rest of the painting, so text and knob fade too.
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawRoundedRect(track, radius, radius);

    // Leaves a 2-pixel gap around the knob. With a 79 x 26 track, d is 22 and x runs from 2.5
    // (off) to 55.5 (on), where the knob ends 2 pixels before the track does.
    const qreal d = track.height() - 4;
    const qreal x = track.left() + 2 + (track.width() - d - 4) * knob_;
    const QRectF knob(x, track.top() + 2, d, d);
    // The state's text on the side the knob left free.
    p.setFont(UiStyle::font(UiStyle::kSecondarySize, true));
    // The text changes sides once the knob passes the middle, so during a slide it follows the
    // knob and not on_.
    if (knob_ > 0.5) {
        p.setPen(Qt::white);
        p.drawText(QRectF(track.left() + 4, track.top(), knob.left() - track.left() - 6, track.height()), Qt::AlignCenter,
                   onText_);
    } else {
        p.setPen(UiStyle::secondaryText());
        p.drawText(QRectF(knob.right() + 2, track.top(), track.right() - knob.right() - 6, track.height()),
                   Qt::AlignCenter, offText_);
    }
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}
