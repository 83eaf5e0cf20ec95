#pragma once
#include "platform/ui/GroupedTableViewCell.h"

class QLabel;
class QLineEdit;

// A form row of a grouped table: a title on the left and a text field beside it. Owners set
// the field's placeholder, echo mode and validators and read its text.
//
//   auto *cell = new UITableViewPropertyCell(TableViewCell::Style::Default, QStringLiteral("Name"));
//   cell->propertyNameLabel()->setText(QStringLiteral("用户名"));
//   cell->propertyValueField()->setPlaceholderText(QStringLiteral("请输入用户名"));
class UITableViewPropertyCell : public GroupedTableViewCell {
    Q_OBJECT
public:
    static constexpr int kDefaultLeftMargin = 20;
    static constexpr int kDefaultTitleWidth = 70;

    explicit UITableViewPropertyCell(Style style = Style::Default, const QString &reuseIdentifier = {},
                                     QWidget *parent = nullptr);
    UITableViewPropertyCell(Style style, int leftMargin, int titleWidth, QWidget *parent = nullptr);
    ~UITableViewPropertyCell() override;

    [[nodiscard]] QLabel *propertyNameLabel() const { return propertyNameLabel_; }
    [[nodiscard]] QLineEdit *propertyValueField() const { return propertyValueField_; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupWithLeftMargin(int leftMargin, int width);
    int leftMargin_ = kDefaultLeftMargin;
    int titleWidth_ = kDefaultTitleWidth;
    QLabel *propertyNameLabel_ = nullptr;
    QLineEdit *propertyValueField_ = nullptr;
};
