#pragma once
#include "platform/ui/GroupedTableViewCell.h"

class OrderPeopleCountEditView;

// The booking form's row of the two count fields: white, without selection highlight.
class OrderPeopleCountEditCell final : public GroupedTableViewCell {
    Q_OBJECT
public:
    explicit OrderPeopleCountEditCell(QWidget *parent = nullptr);
    [[nodiscard]] OrderPeopleCountEditView *peopleCountView() const { return view_; }

protected:
    void layoutSubviews() override;

private:
    OrderPeopleCountEditView *view_;
};
