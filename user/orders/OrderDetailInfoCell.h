#pragma once
#include "model/OrderInfoDetail.h"
#include "platform/ui/GroupedTableViewCell.h"

class OrderDetailInfoView;

// The order's row of its detail: white, no selection highlight, the info view inset by one
// point; as high as the view.
class OrderDetailInfoCell final : public GroupedTableViewCell {
    Q_OBJECT
public:
    explicit OrderDetailInfoCell(QWidget *parent = nullptr);
    void updateWithOrderDetailInfo(const OrderInfoDetail &detail);
    [[nodiscard]] OrderDetailInfoView *infoView() const { return view_; }
    [[nodiscard]] int cellHeight() const;

protected:
    void layoutSubviews() override;

private:
    OrderDetailInfoView *view_;
};
