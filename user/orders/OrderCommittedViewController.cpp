/*
 * Lays out the confirmation of a committed order by hand, from top to bottom, for the current
 * screen width. The heading has a fixed place, the box below it grows with its texts, and the
 * button is placed from the box's final bottom edge, so that order of steps matters. The stored
 * result supplies the names in the texts and the order ID that the button passes to the detail
 * screen.
 */
#include "user/orders/OrderCommittedViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/orders/OrderDetailViewController.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>
#include <cmath>

OrderCommittedViewController::OrderCommittedViewController(const OrderCommitResult &result, QWidget *parent)
    : ViewController(parent), commitResultInfo_(result)
{
    // The result is stored before view() is called, so that a load set off by this call finds the
    // data for the texts.
    view();
}

void OrderCommittedViewController::viewDidLoad()
{
    setTitle(QStringLiteral("预定成功"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &OrderCommittedViewController::back);
    PatternBackground::fill(view());
    setupWithOrderCommitResult();
}

void OrderCommittedViewController::setupWithOrderCommitResult()
{
    const int width = DeviceProfile::current().screenWidth();
    const QColor headingGreen = QColor::fromRgbF(0.2f, 0.667f, 0.0f);

    auto *heading = new Button(view());
    heading->setObjectName(QStringLiteral("heading"));
    heading->setGeometry(10, 25, width - 20, 24);
    heading->setImage(Images::named(QStringLiteral("common_complete_icon")));
    heading->setTitle(QStringLiteral("恭喜您，订单提交成功!"));
    heading->setFont(UiStyle::font(16));
    heading->setTitleColor(headingGreen);
    // Mirrored insets shift the icon left and the title right, which widens the gap between them.
    heading->setImageEdgeInsets(QMarginsF(-10, 0, 10, 0));
    heading->setTitleEdgeInsets(QMarginsF(10, 0, -10, 0));
    // The heading is a Button for the sake of its icon and title; this keeps it from reacting to
    // clicks.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *box = new QFrame(view());
    box->setObjectName(QStringLiteral("resultBox"));
    box->setStyleSheet(QStringLiteral("#resultBox { background: white; border: 1px solid rgb(231, 231, 231); border-radius: 6px; }"));
    const int boxWidth = width - 20;
    const QStringList texts{QStringLiteral("尊敬的%1：").arg(commitResultInfo_.contactName),
                            QStringLiteral("%1客服人员会尽快处理并与您联系确认。").arg(commitResultInfo_.tAgencyTitle),
                            QStringLiteral("如果有特殊情况，请联系我们。")};
    // y is the top of the next label. With three labels of height 20 it runs 15, 50, 85 and ends
    // at 120, which becomes the box height.
    int y = 15;
    for (int i = 0; i < texts.size(); ++i) {
        QLabel *l = OrderScreenKit::label(box, UiStyle::font(16), UiStyle::text());
        l->setText(texts.at(i));
        l->setWordWrap(i == 1);
        int height = 20;
        // The first two texts contain names of unknown length, so they are measured at the label's
        // width, with the size hint as fallback and 20 as the minimum. The third is fixed text and
        // keeps 20.
        if (i < 2)
            height = std::max(20, l->heightForWidth(boxWidth - 20) > 0 ? l->heightForWidth(boxWidth - 20) : l->sizeHint().height());
        l->setGeometry(10, y, boxWidth - 20, height);
        y += height + 15;
        boxLabels_.append(l);
    }
    box->setGeometry(10, 64, boxWidth, y);  // the third label's bottom plus 15

    showOrderButton_ = OrderScreenKit::wideButton(view(), QStringLiteral("查看订单"), QStringLiteral("green"));
    showOrderButton_->setObjectName(QStringLiteral("showOrderButton"));
    // QRect::bottom() is top + height - 1, hence the + 1 before the gap of 15. A box at 64 with
    // height 120 has bottom 183, so the button starts at 199.
    showOrderButton_->setGeometry(10, box->geometry().bottom() + 1 + 15, width - 20, 42);
    connect(showOrderButton_, &Button::clicked, this, &OrderCommittedViewController::showOrderBtnPressed);
}

void OrderCommittedViewController::showOrderBtnPressed()
{
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new OrderDetailViewController(commitResultInfo_.orderID), true);
}

// Dismisses instead of popping, since a pop would return to the contact form of an order that is
// already committed.
void OrderCommittedViewController::back() { dismissViewControllerAnimated(true); }
