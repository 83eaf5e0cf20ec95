#include "browse/citypicker/CityPickerCoverView.h"

#include <QApplication>
#include <QMouseEvent>

CityPickerCoverView::CityPickerCoverView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cityPickerCover"));
    setAttribute(Qt::WA_NoSystemBackground);
}

CityPickerCoverView::~CityPickerCoverView() = default;

void CityPickerCoverView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    target_ = nullptr;
    emit touchedDown();  // ends the editing, which takes the cover away
    QWidget *host = parentWidget();
    if (!host || isVisible() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = host->mapFromGlobal(event->globalPosition().toPoint());
    target_ = host->childAt(at);
    forward(event);
}

void CityPickerCoverView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    forward(event);
}

void CityPickerCoverView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    forward(event);
    target_ = nullptr;
}

void CityPickerCoverView::forward(QMouseEvent *event)
{
    if (!target_)
        return;
    const QPointF local = target_->mapFromGlobal(event->globalPosition());
    QMouseEvent copy(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
    QApplication::sendEvent(target_, &copy);
}
