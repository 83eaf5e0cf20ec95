/*
 * Lays out and paints a centred box with a spinner and texts, and fades the whole overlay in and
 * out. A change of text, mode or size runs updateContents, which stores boxSize_ for painting.
 * Both hide overloads end in finishHiding, the delayed one by way of a timer. The fades share
 * fade_ and animation_; the widget owns the installed effect, so fade_ is set to null wherever
 * that effect is removed.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/ActivityIndicatorView.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 20;
constexpr int kSpinnerSize = 37;
constexpr int kLongTextLength = 13;

QFont hudFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
}

ProgressHUD::ProgressHUD(const QRect &frame, const QString &text, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setUp(text);
}

ProgressHUD::ProgressHUD(QWidget *view, const QString &text) : QWidget(view), view_(view)
{
    if (view) {
        setGeometry(view->rect());
        view->installEventFilter(this);
    }
    setUp(text);
}

ProgressHUD::~ProgressHUD()
{
    if (view_)
        view_->removeEventFilter(this);
}

void ProgressHUD::setUp(const QString &text)
{
    // Qualified because this class's own hide overloads conceal the base one. Being hidden
    // explicitly also keeps the overlay from appearing when its parent is shown.
    QWidget::hide();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("hudLabel"));
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("hudDetailsLabel"));
    for (QLabel *l : {label_, details_}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    label_->setFont(hudFont(16, true));
    details_->setFont(hudFont(12, false));

    spinner_ = new ActivityIndicatorView(QRect(0, 0, kSpinnerSize, kSpinnerSize), this);
    spinner_->setColor(Qt::white);
    delayTimer_ = new QTimer(this);
    delayTimer_->setSingleShot(true);

    if (!text.isEmpty()) {
        if (text.size() < kLongTextLength)
            labelText_ = text;
        else
            detailsText_ = text;
    }
    updateContents();
}

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, bool animated, const QString &text)
{
    auto *hud = new ProgressHUD(view, text);
    hud->show(animated);
    return hud;
}

ProgressHUD *ProgressHUD::showTextAddedTo(QWidget *view, const QString &text, double seconds)
{
    // The delay counts from this call and includes the fade-in: with 1.5 seconds the fade-out
    // starts at about 1500 ms and ends near 1800. The overlay then deletes itself, so the returned
    // pointer must not be kept beyond wasHidden.
    ProgressHUD *hud = showHUDAddedTo(view, true, text);
    hud->setMode(Mode::Text);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setUserInteractionEnabled(false);
    hud->hide(true, seconds);
    return hud;
}

void ProgressHUD::setMode(Mode mode)
{
    mode_ = mode;
    if (mode_ != Mode::Indeterminate)
        spinner_->stopAnimating();
    else if (isVisible())
        spinner_->startAnimating();
    updateContents();
}

void ProgressHUD::setLabelText(const QString &text)
{
    labelText_ = text;
    updateContents();
}

void ProgressHUD::setDetailsLabelText(const QString &text)
{
    detailsText_ = text;
    updateContents();
}

void ProgressHUD::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool ProgressHUD::isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

void ProgressHUD::show(bool animated)
{
    // Showing cancels a pending delayed hide and a running fade-out; stopping the animation midway
    // does not emit finished, so finishHiding does not run for it.
    delayTimer_->stop();
    if (animation_)
        animation_->stop();
    hiding_ = false;
    QWidget::show();
    raise();
    if (mode_ == Mode::Indeterminate)
        spinner_->startAnimating();
    if (!animated) {
        setGraphicsEffect(nullptr);
        fade_ = nullptr;
        return;
    }
    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(0.0);
    setGraphicsEffect(fade_);
    auto *anim = new QPropertyAnimation(fade_, "opacity", this);
    anim->setDuration(fadeMilliseconds());
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    // The effect is dropped once the overlay is opaque, so the widget paints directly again; an
    // animated hide makes a new one.
    connect(anim, &QPropertyAnimation::finished, this, [this] {
        setGraphicsEffect(nullptr);
        fade_ = nullptr;
    });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressHUD::hide(bool animated, double afterDelaySeconds)
{
    // Removes the earlier timeout connection, so the latest call decides both the delay and the
    // animation.
    delayTimer_->disconnect(this);
    connect(delayTimer_, &QTimer::timeout, this, [this, animated] { hide(animated); });
    // 1.5 seconds becomes 1500 ms; a negative delay becomes 0, which fires once control is back in
    // the event loop.
    delayTimer_->start(std::max(0, int(std::lround(afterDelaySeconds * 1000.0))));
}

void ProgressHUD::hide(bool animated)
{
    delayTimer_->stop();
    // During a fade-out further calls do nothing, even unanimated ones. On an overlay that is not
    // visible nothing happens either: wasHidden is not emitted and removeOnHide_ does not take
    // effect.
    if (hiding_ || !isVisible())
        return;
    if (animation_)
        animation_->stop();
    if (!animated) {
        finishHiding();
        return;
    }
    hiding_ = true;
    // An interrupted fade-in leaves its effect in place, so the fade-out carries on from there,
    // for example from 0.4 down to 0.
    if (!fade_) {
        fade_ = new QGraphicsOpacityEffect(this);
        fade_->setOpacity(1.0);
        setGraphicsEffect(fade_);
    }
    auto *anim = new QPropertyAnimation(fade_, "opacity", this);
    anim->setDuration(fadeMilliseconds());
    anim->setStartValue(fade_->opacity());
    anim->setEndValue(0.0);
    connect(anim, &QPropertyAnimation::finished, this, &ProgressHUD::finishHiding);
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Everything is reset before wasHidden goes out, so slots see a finished hide. Deletion is
// deferred because this can run inside a signal of the animation, which is itself a child of this
// widget.
void ProgressHUD::finishHiding()
{
    hiding_ = false;
    spinner_->stopAnimating();
    QWidget::hide();
    setGraphicsEffect(nullptr);
    fade_ = nullptr;
    emit wasHidden();
    if (removeOnHide_)
        deleteLater();
}

void ProgressHUD::updateContents()
{
    label_->setText(labelText_);
    details_->setText(detailsText_);
    label_->setVisible(!labelText_.isEmpty());
    details_->setVisible(!detailsText_.isEmpty());

    const int maxText = std::max(100, width() - 4 * kMargin);
    auto sizeOf = [maxText](QLabel *l) {
        // An empty text yields an invalid size, which drops the line and its gap from the sums
        // below.
        if (l->text().isEmpty())
            return QSize();
        const int natural = l->fontMetrics().horizontalAdvance(l->text()) + 2;
        const int w = std::min(natural, maxText);
        return QSize(w, l->heightForWidth(w));
    };
    const QSize labelSize = sizeOf(label_);
    const QSize detailsSize = sizeOf(details_);
    const bool spinner = mode_ == Mode::Indeterminate;

    // With the spinner and a label 50 by 20, the content is 50 by 65 (37 + 8 + 20). The margins
    // make that 90 by 105, and the minimum widens the box to 100 by 105.
    int contentW = std::max({spinner ? kSpinnerSize : 0, labelSize.width(), detailsSize.width()});
    int contentH = spinner ? kSpinnerSize : 0;
    if (labelSize.isValid())
        contentH += (contentH > 0 ? 8 : 0) + labelSize.height();
    if (detailsSize.isValid())
        contentH += (contentH > 0 ? 4 : 0) + detailsSize.height();
    QSize box(contentW + 2 * kMargin, contentH + 2 * kMargin);
    if (spinner)
        box = box.expandedTo(QSize(100, 100));
    boxSize_ = box;

    const QRect r = boxRect();
    // The gaps added from here on must match those counted in contentH, or the content leaves the
    // centre of the box.
    int y = r.top() + (r.height() - contentH) / 2;
    if (spinner) {
        spinner_->move(r.left() + (r.width() - kSpinnerSize) / 2, y);
        y += kSpinnerSize;
    }
    if (labelSize.isValid()) {
        y += spinner ? 8 : 0;
        label_->setGeometry(r.left() + (r.width() - labelSize.width()) / 2, y, labelSize.width(), labelSize.height());
        y += labelSize.height();
    }
    if (detailsSize.isValid()) {
        y += (spinner || labelSize.isValid()) ? 4 : 0;
        details_->setGeometry(r.left() + (r.width() - detailsSize.width()) / 2, y, detailsSize.width(),
                              detailsSize.height());
    }
    update();
}

QRect ProgressHUD::boxRect() const
{
    return QRect((width() - boxSize_.width()) / 2, (height() - boxSize_.height()) / 2, boxSize_.width(),
                 boxSize_.height());
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::Resize)
        setGeometry(view_->rect());
    return QWidget::eventFilter(watched, event);
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 10, 10);
    // Only the box is painted; the area around it stays clear, though it belongs to the overlay
    // too. 204 of 255 is 80 percent black.
    painter.fillPath(path, QColor(0, 0, 0, 204));
}

void ProgressHUD::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateContents();
}

// Accepting stops the event from travelling on to the view underneath. With interaction turned
// off, mouse events do not reach these handlers.
void ProgressHUD::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ProgressHUD::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void ProgressHUD::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void ProgressHUD::wheelEvent(QWheelEvent *event) { event->accept(); }
