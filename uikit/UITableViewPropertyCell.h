#pragma once
#include "uikit/UITableViewFormCell.h"

class QLabel;
class QLineEdit;

// A form row of a grouped table: a title on the left and a text field beside it. Owners set
// the field's placeholder, echo mode and validators and read its text.
//
//   auto *cell = new UITableViewPropertyCell(TableViewCell::Style::Default, QStringLiteral("Name"));
//   cell->propertyNameLabel()->setText(QStringLiteral("用户名"));
//   cell->propertyValueField()->setPlaceholderText(QStringLiteral("请输入用户名"));
class UITableViewPropertyCell : public UITableViewFormCell {
    Q_OBJECT
public:
    explicit UITableViewPropertyCell(Style style = Style::Default, const QString &reuseIdentifier = {},
                                     QWidget *parent = nullptr);
    UITableViewPropertyCell(Style style, int leftMargin, int titleWidth, QWidget *parent = nullptr);
    ~UITableViewPropertyCell() override;

    [[nodiscard]] QLabel *propertyNameLabel() const { return titleLabel(); }
    [[nodiscard]] QLineEdit *propertyValueField() const { return propertyValueField_; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setup();
    QLineEdit *propertyValueField_ = nullptr;
};
