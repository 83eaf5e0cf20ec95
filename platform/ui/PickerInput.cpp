/*
 * Moves one widget between two parents: hidden under its field while idle, on top of the overlay
 * window while shown. Application-wide focus changes drive it through onFocusChanged, and both
 * showInput and hideInput end in slide, whose finishing step parks the widget again after a hide.
 * shown_ changes before the slide starts, so it tells the intended state, not what is on screen.
 * Showing also borrows the bottom inset of the surrounding scroll view, which lowerField gives
 * back.
 */
#include "platform/ui/PickerInput.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {
QPushButton *makeToolbarButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setFont(UiStyle::font(UiStyle::kBodySize, true));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1A8FE3; border: none; padding: 0 12px; background: transparent; }"
                                         "QPushButton:pressed { color: #1573BA; }"));
    button->show();
    return button;
}
}

PickerInput::PickerInput(QWidget *inputView, QWidget *field) : QWidget(nullptr), inputView_(inputView)
{
    setAttribute(Qt::WA_StyledBackground, false);
    hide();
    inputView_->setParent(this);
    inputView_->setFocusPolicy(Qt::NoFocus);
    inputView_->show();
    doneButton_ = makeToolbarButton(QStringLiteral("完成"), this);
    rightButtons_.append(doneButton_);
    connect(doneButton_, &QPushButton::clicked, this, &PickerInput::done);
    connect(qApp, &QApplication::focusChanged, this, &PickerInput::onFocusChanged);
    resize(DeviceProfile::kWidth, kToolbarHeight + inputView_->height());
    if (field)
        attachTo(field);
}

PickerInput::~PickerInput() { lowerField(); }

void PickerInput::attachTo(QWidget *field)
{
    if (field_)
        disconnect(field_, nullptr, this, nullptr);
    field_ = field;
    if (!field)
        return;
    if (field->focusPolicy() == Qt::NoFocus)
        field->setFocusPolicy(Qt::StrongFocus);
    // While shown, the input is a child of the window, so the field's own child cleanup would not
    // reach it.
    connect(field, &QObject::destroyed, this, &QObject::deleteLater);
    // Parked as a hidden child of the field while not shown.
    if (!shown_)
        setParent(field);
    hide();
    // A field that already has the focus sends no focus change, so the input is shown at once.
    if (field->hasFocus())
        showInput(false);
}

QPushButton *PickerInput::addToolbarButton(const QString &text, Side side)
{
    QPushButton *button = makeToolbarButton(text, this);
    // Right-hand buttons go in at the front because layoutToolbar places that list from its end:
    // adding A and then B gives B, A, 完成 from left to right.
    if (side == Side::Left)
        leftButtons_.append(button);
    else
        rightButtons_.prepend(button);
    layoutToolbar();
    return button;
}

QRect PickerInput::shownGeometry() const
{
    QWidget *window = OverlayHost::window();
    const int w = window ? window->width() : width();
    const int h = kToolbarHeight + inputView_->height();
    const int bottom = window ? window->height() : h;
    return {0, bottom - h, w, h};
}

void PickerInput::showInput(bool animated)
{
    QWidget *window = OverlayHost::window();
    if (!window)
        return;
    const QRect target = shownGeometry();
    // Coming from the field, it starts just below the window's bottom edge. An input still sliding
    // away is already in the window and turns round from where it is.
    if (parentWidget() != window) {
        setParent(window);
        move(0, window->height());
    }
    resize(target.size());
    raise();
    show();
    if (!shown_) {
        shown_ = true;
        emit shownChanged(true);
    }
    slide(target.top(), animated, false);
    liftField();
}

void PickerInput::hideInput(bool animated)
{
    if (!shown_)
        return;
    // Cleared first, so that a second call during the slide, or one made from a shownChanged slot,
    // returns at once.
    shown_ = false;
    lowerField();
    emit shownChanged(false);
    slide(parentWidget() ? parentWidget()->height() : y() + height(), animated, true);
}

void PickerInput::slide(int toY, bool animated, bool hideAfter)
{
    // Stopping midway does not emit finished, so a hide cut short by a show does not hide the
    // widget later.
    if (animation_) {
        animation_->stop();
        animation_->deleteLater();
    }
    auto finished = [this, hideAfter] {
        if (!hideAfter)
            return;
        hide();
        if (field_ && parentWidget() != field_.data())
            setParent(field_);
    };
    if (!animated || !isVisible()) {
        move(x(), toY);
        finished();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation_ = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(y());
    animation->setEndValue(toY);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { move(x(), v.toInt()); });
    connect(animation, &QVariantAnimation::finished, this, finished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PickerInput::liftField()
{
    QWidget *window = parentWidget();
    ScrollView *scroll = nullptr;
    for (QWidget *w = field_ ? field_->parentWidget() : nullptr; w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<ScrollView *>(w);
    if (!scroll || !window || !window->isAncestorOf(scroll))
        return;
    QWidget *viewport = scroll->viewport();
    if (!viewport->isAncestorOf(field_))
        return;
    // How much of the viewport the input hides: a viewport ending at 568 with the input's top at
    // 308 is covered by 260.
    const int cover = viewport->mapTo(window, QPoint(0, viewport->height())).y() - shownGeometry().top();
    if (cover <= 0)
        return;
    // The inset is saved on the first lift alone; a repeated showInput would otherwise save the
    // enlarged one as the original.
    if (lifted_ != scroll) {
        lowerField();
        lifted_ = scroll;
        liftedInset_ = scroll->contentInset();
    }
    QMargins inset = liftedInset_;
    inset.setBottom(std::max(inset.bottom(), cover));
    scroll->setContentInset(inset);
    // With a viewport 504 high and 260 covered, 244 stay visible, so a field ending at 300 scrolls
    // up by 56. The inset set above extends the scroll range to make room for this.
    const int fieldBottom = field_->mapTo(viewport, QPoint(0, field_->height())).y();
    const int visible = viewport->height() - cover;
    if (fieldBottom > visible)
        scroll->setContentOffset(scroll->contentOffset() + QPoint(0, fieldBottom - visible), true);
}

// liftedInset_ has a meaning only while lifted_ is set, and lifted_ turns null by itself if the
// scroll view is destroyed. After the inset shrinks, the scroll view glides back if it lies past
// its end.
void PickerInput::lowerField()
{
    if (lifted_)
        lifted_->setContentInset(liftedInset_);
    lifted_ = nullptr;
}

void PickerInput::done()
{
    emit doneClicked();
    // Giving up the focus already hides the input through onFocusChanged; the call below then does
    // nothing, and matters when the field had no focus.
    if (field_ && field_->hasFocus())
        field_->clearFocus();
    hideInput(true);
}

void PickerInput::onFocusChanged(QWidget *, QWidget *now)
{
    if (!field_)
        return;
    if (now == field_) {
        showInput(true);
        return;
    }
    // Focus moving into the input itself keeps it; anywhere else (or nowhere) ends it.
    if (shown_ && !(now && isAncestorOf(now)))
        hideInput(true);
}

void PickerInput::layoutToolbar()
{
    int x = 4;
    for (QPushButton *b : std::as_const(leftButtons_)) {
        const int w = b->sizeHint().width();
        b->setGeometry(x, 0, w, kToolbarHeight);
        x += w;
    }
    int right = width() - 4;
    // In a width of 320, a last button 56 wide gets x 260, and the one before it ends there.
    for (auto it = rightButtons_.crbegin(); it != rightButtons_.crend(); ++it) {
        const int w = (*it)->sizeHint().width();
        right -= w;
        (*it)->setGeometry(right, 0, w, kToolbarHeight);
    }
    inputView_->setGeometry(0, kToolbarHeight, width(), inputView_->height());
}

void PickerInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutToolbar();
}

void PickerInput::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), kToolbarHeight), QColor(0xF7, 0xF8, 0xFA));
    p.fillRect(QRect(0, 0, width(), 1), UiStyle::separator());
    p.fillRect(QRect(0, kToolbarHeight - 1, width(), 1), UiStyle::separator());
}
