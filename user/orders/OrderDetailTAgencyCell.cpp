/*
 * Builds the agency row once and refills it on each update. The constructor makes the fixed
 * labels; updateWithOrderDetailInfo places them from top to bottom, rebuilds the number buttons
 * and records the height that cellHeight() hands out. A tapped button stores its title and opens
 * an action sheet, whose answer comes back through actionSheetClickedButtonAtIndex, where the
 * stored number is turned into an address and opened.
 */
#include "user/orders/OrderDetailTAgencyCell.h"

#include "core/CallAddress.h"
#include "core/OpenUrlHelper.h"
#include "platform/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>
#include <cmath>

namespace {
constexpr int kCaptionLeft = 20;
constexpr int kValueLeft = 70;
constexpr int kLineStep = 31;
const QString kTelButton = QStringLiteral("common_btn_with_accessory_light_green");
}

OrderDetailTAgencyCell::OrderDetailTAgencyCell(QWidget *parent) : GroupedTableViewCell(Style::Default, QString(), parent)
{
    using OrderScreenKit::label;
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    const QFont font = UiStyle::font(UiStyle::kBodySize);
    QWidget *content = contentView();
    nameCaption_ = label(content, font, UiStyle::hintText());
    nameCaption_->setText(QStringLiteral("名称"));
    nameLabel_ = label(content, font, UiStyle::text(), QStringLiteral("agencyNameLabel"));
    nameLabel_->setWordWrap(true);
    telCaption_ = label(content, font, UiStyle::hintText());
    telCaption_->setText(QStringLiteral("电话"));
    qqCaption_ = label(content, font, UiStyle::hintText());
    qqCaption_->setText(QStringLiteral("QQ"));
    qqLabel_ = label(content, font, UiStyle::text(), QStringLiteral("agencyQQLabel"));
}

// The entries are QPointers that go null when their button is destroyed, so the result holds live
// buttons only.
QList<Button *> OrderDetailTAgencyCell::telButtons() const
{
    QList<Button *> buttons;
    for (const QPointer<Button> &b : telButtons_)
        if (b)
            buttons.append(b);
    return buttons;
}

void OrderDetailTAgencyCell::updateWithOrderDetailInfo(const OrderInfoDetail &detail)
{
    // An order without an agency is laid out from a default-constructed one instead of
    // dereferencing an empty optional.
    const OrderInfoDetailTAgencyInfo agency = detail.tAgencyInfo.value_or(OrderInfoDetailTAgencyInfo());
    // The cell's content is placed in the table's grouped inset: x positions count from there.
    const int width = DeviceProfile::current().screenWidth();
    nameCaption_->setGeometry(kCaptionLeft, 10, 50, 20);
    nameLabel_->setText(agency.tAgencyName);
    const int nameWidth = width - 90;
    nameLabel_->setGeometry(kValueLeft, 10, nameWidth, std::max(20, nameLabel_->heightForWidth(nameWidth)));
    // QRect::bottom() is top + height - 1, so the + 1 gives the true lower edge. A name 20 high at
    // y 10 ends at 30, and the telephone line starts at 40.
    const int telTop = nameLabel_->geometry().bottom() + 1 + 10;
    telCaption_->setGeometry(kCaptionLeft, telTop, 50, 20);

    // The previous order's buttons go first, or a second update would lay new ones over them.
    // Deleting a null entry does nothing.
    for (const QPointer<Button> &b : telButtons_)
        delete b.data();
    telButtons_.clear();
    int lineTop = telTop;
    for (const QString &number : agency.contactTel.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *button = new Button(contentView());
        button->setObjectName(QStringLiteral("telButton"));
        button->setGeometry(kValueLeft, lineTop - 3, width - 95, 26);
        button->setTitle(QStringLiteral(" %1 ").arg(number));
        button->setTitleColor(Qt::black);
        button->setFont(UiStyle::font(16));
        button->setCornerRadius(4);
        button->setContentHorizontalAlignment(Button::HorizontalAlignment::Left);
        button->setContentEdgeInsets(Button::insets(0, 10, 0, 20));
        button->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(kTelButton), 25, 5));
        button->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(kTelButton + QStringLiteral("_highlight")), 25, 5),
                                   Button::State::Highlighted);
        connect(button, &Button::clicked, this, [this, button] { telBtnPressed(button); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        telButtons_.append(button);
        lineTop += kLineStep;
    }
    // Without numbers one line is still kept beside the telephone caption. With telTop 40, no
    // number puts the QQ line at 71 and makes the cell 101 high; two numbers put it at 102 and
    // make it 132.
    const int qqTop = telButtons_.isEmpty() ? telTop + kLineStep : lineTop;
    qqCaption_->setGeometry(kCaptionLeft, qqTop, 50, 20);
    qqLabel_->setText(agency.contactQQ);
    qqLabel_->setGeometry(kValueLeft, qqTop, width - 90, 20);
    cellHeight_ = qqTop + 30;
}

void OrderDetailTAgencyCell::telBtnPressed(Button *button)
{
    // The title still has the blanks put around the number for display; they are trimmed before
    // the address is built.
    selectTel_ = button->title();
    auto *sheet = new ActionSheet(QStringLiteral("是否要拨打电话"), this, QStringLiteral("取消"), selectTel_);
    sheet->showInView(window());
}

void OrderDetailTAgencyCell::actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex)
{
    // Only the destructive button, which carries the number, goes on to dial.
    if (buttonIndex < 0 || buttonIndex != actionSheet->destructiveButtonIndex())
        return;
    const QUrl address = CallAddress::forNumber(selectTel_.trimmed());
    if (!address.isValid())
        return;
    Analytics::Instance().event(QStringLiteral("call_travel_agency"), QStringLiteral("订单详情"));
    OpenUrlHelper::openUrl(address);
}
