/*
 * Runs an overlay's life once through: present attaches it to a host and shows it, withdraw hides
 * it and schedules its deletion. While attached, it filters the host's events to keep covering it.
 */
#include "platform/ui/DimmedOverlay.h"

#include "platform/ui/OverlayHost.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

DimmedOverlay::DimmedOverlay()
{
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

bool DimmedOverlay::present(QWidget *host)
{
    if (presented_)
        return false;
    presented_ = true;
    if (!host || !host->isVisible())
        host = OverlayHost::window();
    // Before any window exists the only top-level widget may be this cover itself.
    if (host == this)
        host = nullptr;
    host_ = host;
    if (host_) {
        setParent(host_);
        host_->installEventFilter(this);
        setGeometry(host_->rect());
    } else {
        setParent(nullptr);
        resize(320, 480);
    }
    // Content must exist before the cover is shown, because the resize event held back while it
    // was hidden arrives then and calls layoutContent.
    buildContent();
    QWidget::show();
    raise();
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool DimmedOverlay::withdraw()
{
    if (withdrawn_)
        return false;
    withdrawn_ = true;
    if (host_)
        host_->removeEventFilter(this);
    hide();
    // Deletion waits for the event loop, so a button inside the cover can close it from its own
    // click. A cover never presented stays with its creator.
    if (presented_)
        deleteLater();
    return true;
}

bool DimmedOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && event->type() == QEvent::Resize)
        setGeometry(host_->rect());
    return QWidget::eventFilter(watched, event);
}

void DimmedOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

void DimmedOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// Accepting the press stops it from passing on to the host.
void DimmedOverlay::mousePressEvent(QMouseEvent *event) { event->accept(); }
