/*
 * Accepts each mouse press, which keeps it from propagating to the parent widget, and then reports
 * it through touchedDown.
 */
#include "browse/citypicker/CityPickerCoverView.h"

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
    emit touchedDown();
}
