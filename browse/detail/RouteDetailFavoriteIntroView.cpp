/*
 * Keeps a single hint view over a window from showInWindow until its fade ends. The view is itself
 * a button the size of the window, so a tap anywhere leads to dismiss, which records the hint as
 * seen, fades it out and deletes it.
 */
#include "browse/detail/RouteDetailFavoriteIntroView.h"

#include "core/Config.h"
#include "platform/AppContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>

namespace {
// Becomes null by itself when the view is destroyed, so nothing has to reset it and a new hint can
// then be shown.
QPointer<RouteDetailFavoriteIntroView> g_shown;
const QString kHadShowIntroFavorite = QStringLiteral("hadShowIntroFavorite");
}

RouteDetailFavoriteIntroView *RouteDetailFavoriteIntroView::showInWindow(QWidget *window)
{
    // The hint already up is returned even if another window is passed or it is fading out.
    if (g_shown)
        return g_shown;
    if (!window)
        return nullptr;
    auto *view = new RouteDetailFavoriteIntroView(window);
    view->show();
    view->raise();
    g_shown = view;
    return view;
}

RouteDetailFavoriteIntroView *RouteDetailFavoriteIntroView::current() { return g_shown; }

RouteDetailFavoriteIntroView::RouteDetailFavoriteIntroView(QWidget *window) : QAbstractButton(window)
{
    setObjectName(QStringLiteral("favoriteIntroView"));
    setGeometry(window->rect());
    // A child isn't resized along with its parent, so the window's resize events are watched to
    // keep the veil covering it.
    window->installEventFilter(this);
    auto *picture = new ImageView(Images::named(QStringLiteral("intro_favorite")), this);
    picture->setObjectName(QStringLiteral("favoriteIntroImage"));
    picture->sizeToFit();
    picture->move(0, 0);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, &RouteDetailFavoriteIntroView::dismiss);
}

RouteDetailFavoriteIntroView::~RouteDetailFavoriteIntroView() = default;

bool RouteDetailFavoriteIntroView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QAbstractButton::eventFilter(watched, event);
}

void RouteDetailFavoriteIntroView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An alpha of 178 out of 255 makes the veil about 70% opaque.
    painter.fillRect(rect(), QColor(0, 0, 0, kVeilAlpha));
}

void RouteDetailFavoriteIntroView::dismiss()
{
    // Further taps during the 400 ms fade would otherwise start a second effect and animation.
    if (dismissing_)
        return;
    dismissing_ = true;
    // Recorded before the fade starts, so the hint counts as seen even if the window closes
    // midway.
    Config::Instance().setNeedShowFavoriteIntro(false);
    AppContext::instance().defaults().setValue(kHadShowIntroFavorite, QStringLiteral("YES"));

    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    auto *animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(kFadeMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
