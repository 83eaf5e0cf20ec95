#pragma once
#include "model/OrderCommitResult.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include "platform/ui/Button.h"

#include <QLabel>

// The last screen of the booking stack: thanks the contact person, names the agency that will
// call back and offers the new order's detail. Its back button closes the whole stack.
class OrderCommittedViewController final : public ViewController {
    Q_OBJECT
public:
    explicit OrderCommittedViewController(const OrderCommitResult &result, QWidget *parent = nullptr);

    [[nodiscard]] const OrderCommitResult &commitResultInfo() const { return commitResultInfo_; }
    [[nodiscard]] Button *showOrderButton() const { return showOrderButton_; }
    [[nodiscard]] QList<QLabel *> boxLabels() const { return boxLabels_; }

protected:
    void viewDidLoad() override;

private:
    void setupWithOrderCommitResult();
    void showOrderBtnPressed();
    void back();

    OrderCommitResult commitResultInfo_;
    QList<QLabel *> boxLabels_;
    QPointer<Button> showOrderButton_;
};
