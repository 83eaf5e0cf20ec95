#include "browse/citypicker/CityPickerCoverView.h"

#include <QApplication>
#include <QMouseEvent>

CityPickerCoverView::CityPickerCoverView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cityPickerCover"));
    setAttribute(Qt::WA_NoSystemBackground);
}

CityPickerCoverView::~CityPickerCoverView() = default;

// The cover stays in place until the touch ends (hiding it would lose the touch in a real
// window), handing press, moves and release to what lies under it.
void CityPickerCoverView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    target_ = nullptr;
    QWidget *host = parentWidget();
    if (host && event->button() == Qt::LeftButton) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        target_ = host->childAt(host->mapFromGlobal(event->globalPosition().toPoint()));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        forward(event);
    }
    if (!target_)
        emit touchedDown();
}

void CityPickerCoverView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    forward(event);
}

void CityPickerCoverView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!target_)
        return;
    const QPointer<CityPickerCoverView> alive(this);
    forward(event);
    if (!alive)
        return;
    target_ = nullptr;
    emit touchedDown();  // ends the editing, which takes the cover away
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
