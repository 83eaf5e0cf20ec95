#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

// The two count fields of the booking form, side by side: "成人" and "儿童", each taking one
// or two digits (0 to 99) from the number pad, with "0" in them at first.
class OrderPeopleCountEditView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit OrderPeopleCountEditView(QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *adultEdit() const { return adultEdit_; }
    [[nodiscard]] QLineEdit *childEdit() const { return childEdit_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *adultEdit_;
    QLineEdit *childEdit_;
    QList<QLabel *> captions_;  // adults' caption and unit, children's caption and unit
};
