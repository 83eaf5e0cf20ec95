#pragma once
#include "model/OrderInfoDetail.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/GroupedTableViewCell.h"

#include <QList>
#include <QPointer>

class Button;
class QLabel;

// The travel agency's row of an order's detail: its name, one button per telephone number
// (the numbers of "contact_tel" are separated by blanks) and its QQ number. A tapped number
// is offered for dialling; only a number made of dial characters is dialled.
class OrderDetailTAgencyCell final : public GroupedTableViewCell, public ActionSheetDelegate {
    Q_OBJECT
public:
    explicit OrderDetailTAgencyCell(QWidget *parent = nullptr);
    void updateWithOrderDetailInfo(const OrderInfoDetail &detail);

    [[nodiscard]] int cellHeight() const { return cellHeight_; }
    [[nodiscard]] QList<Button *> telButtons() const;
    [[nodiscard]] QString selectTel() const { return selectTel_; }
    [[nodiscard]] QLabel *nameLabel() const { return nameLabel_; }
    [[nodiscard]] QLabel *qqLabel() const { return qqLabel_; }

    void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) override;

private:
    void telBtnPressed(Button *button);

    QLabel *nameCaption_;
    QLabel *nameLabel_;
    QLabel *telCaption_;
    QLabel *qqCaption_;
    QLabel *qqLabel_;
    QList<QPointer<Button>> telButtons_;
    QString selectTel_;
    int cellHeight_ = 100;
};
