/*
 * Keeps one date and shows it on three wheels, for which it is both data source and delegate.
 * Wheel rows are offsets: row 0 is the first year of the range, January or day 1. A new date from
 * setDate, setDateRange or a turned wheel is first clamped to the range and then put on the wheels
 * by showDate.
 */
#include "platform/ui/DatePicker.h"

#include "platform/ui/ListPicker.h"

#include <QResizeEvent>
#include <algorithm>

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), wheels_(new ListPicker(this)), date_(QDate::currentDate()), minimum_(1900, 1, 1),
      maximum_(2100, 12, 31)
{
    resize(sizeHint());
    wheels_->setDataSource(this);
    wheels_->setDelegate(this);
    showDate(false);
}

DatePicker::~DatePicker() = default;

QSize DatePicker::sizeHint() const { return {320, 216}; }

void DatePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    wheels_->setGeometry(rect());
}

void DatePicker::setDateRange(const QDate &minimum, const QDate &maximum)
{
    // std::clamp needs a minimum that is not above the maximum, so an invalid or reversed range
    // leaves the old one in place.
    if (!minimum.isValid() || !maximum.isValid() || maximum < minimum)
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    date_ = std::clamp(date_, minimum_, maximum_);
    wheels_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setDate(const QDate &date, bool animated)
{
    if (!date.isValid())
        return;
    date_ = std::clamp(date, minimum_, maximum_);
    showDate(animated);
}

void DatePicker::showDate(bool animated)
{
    // The number of day rows depends on the month in date_, so the day wheel is reloaded before a
    // day is selected on it.
    wheels_->reloadComponent(2);
    wheels_->selectRow(date_.year() - minimum_.year(), 0, animated);
    wheels_->selectRow(date_.month() - 1, 1, animated);
    wheels_->selectRow(date_.day() - 1, 2, animated);
}

int DatePicker::numberOfComponentsInPicker(ListPicker *) { return 3; }

int DatePicker::numberOfRowsInComponent(ListPicker *, int component)
{
    switch (component) {
    case 0:
        return maximum_.year() - minimum_.year() + 1;
    case 1:
        return 12;
    default:
        return date_.isValid() ? date_.daysInMonth() : 31;
    }
}

QString DatePicker::titleForRow(ListPicker *, int row, int component)
{
    switch (component) {
    case 0:
        return QStringLiteral("%1年").arg(minimum_.year() + row);
    case 1:
        return QStringLiteral("%1月").arg(row + 1);
    default:
        return QStringLiteral("%1日").arg(row + 1);
    }
}

void DatePicker::didSelectRow(ListPicker *, int, int)
{
    const int year = minimum_.year() + wheels_->selectedRowInComponent(0);
    const int month = wheels_->selectedRowInComponent(1) + 1;
    // The day is cut to the month's length before the date is built: turning from 31 January to
    // February 2023 gives the 28th, not an invalid date.
    const int day = std::min(wheels_->selectedRowInComponent(2) + 1, QDate(year, month, 1).daysInMonth());
    const QDate chosen = std::clamp(QDate(year, month, day), minimum_, maximum_);
    const bool changed = chosen != date_;
    date_ = chosen;
    // Runs even when the date is unchanged, to bring wheels left on a day or month outside the
    // range back to it.
    showDate(true);
    if (changed)
        emit dateChanged(date_);
}
