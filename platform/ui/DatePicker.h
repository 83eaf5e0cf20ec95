#pragma once
#include "platform/ui/ListPickerDataSource.h"
#include "platform/ui/ListPickerDelegate.h"

#include <QDate>
#include <QWidget>

class ListPicker;

// A date chosen on three wheels (year, month, day) within a range. The day wheel follows the
// month's length; a choice outside the range moves back to its nearest end. The user's choice
// is reported by dateChanged; setDate moves the wheels without a report.
class DatePicker final : public QWidget, private ListPickerDataSource, private ListPickerDelegate {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    ~DatePicker() override;

    [[nodiscard]] QDate date() const { return date_; }
    void setDate(const QDate &date, bool animated = false);
    [[nodiscard]] QDate minimumDate() const { return minimum_; }
    [[nodiscard]] QDate maximumDate() const { return maximum_; }
    void setDateRange(const QDate &minimum, const QDate &maximum);

    [[nodiscard]] ListPicker *wheels() const { return wheels_; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void dateChanged(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int numberOfComponentsInPicker(ListPicker *picker) override;
    int numberOfRowsInComponent(ListPicker *picker, int component) override;
    QString titleForRow(ListPicker *picker, int row, int component) override;
    void didSelectRow(ListPicker *picker, int row, int component) override;
    void showDate(bool animated);

    ListPicker *wheels_;
    QDate date_;
    QDate minimum_;
    QDate maximum_;
};
