/*
 * Lays out one order as a white card and refills it for whichever order its row shows. The
 * constructor creates and places everything except the title, whose height depends on its text;
 * updateWithOrderInfo supplies texts, colour, picture and title frame. It also stores the order's
 * id, which both buttons send with their signals, so the owner learns which order was meant
 * without tracking rows.
 */
#include "user/orders/OrderListViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/ListRowParts.h"
#include "user/orders/OrderScreenKit.h"

#include <QFrame>
#include <QLabel>

const QString OrderListViewCell::kReuseIdentifier = QStringLiteral("OrderListCell");

namespace {
// A card 300 wide at x 10 leaves a margin of 10 on both sides of the cell's 320.
constexpr int kCardLeft = 10;
constexpr int kCardWidth = 300;
}

OrderListViewCell::OrderListViewCell(QWidget *parent) : TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    using OrderScreenKit::label;
    resize(320, kHeight);
    setBackgroundColor(Qt::transparent);
    // The row itself shows no selection; the card offers its actions through its two buttons.
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();

    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("orderCard"));
    // The selector names the card by its object name, so its border and background do not spread
    // to the labels and frames inside it.
    card->setStyleSheet(QStringLiteral("#orderCard { background: white; border: 1px solid #E3E5E8; border-radius: 8px; }"));
    card->setGeometry(kCardLeft, 8, kCardWidth, kHeight - 16);

    QLabel *idCaption = label(card, UiStyle::font(UiStyle::kSecondarySize), UiStyle::hintText());
    idCaption->setText(QStringLiteral("订单号"));
    idCaption->setGeometry(10, 8, 44, 20);
    orderID_ = label(card, UiStyle::font(UiStyle::kSecondarySize), UiStyle::text(), QStringLiteral("orderID"));
    orderID_->setGeometry(56, 8, 150, 20);
    orderStatus_ = label(card, UiStyle::font(UiStyle::kBodySize, true), OrderScreenKit::orange(), QStringLiteral("orderStatus"));
    orderStatus_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    orderStatus_->setGeometry(200, 8, 90, 20);
    auto *line = new QFrame(card);
    line->setStyleSheet(QStringLiteral("background: #E3E5E8; border: none;"));
    // Starts at 1 and is 2 narrower than the card, so that it meets the card's border without
    // covering it.
    line->setGeometry(1, 34, kCardWidth - 2, 1);

    orderImg_ = new ImageView(card);
    orderImg_->setObjectName(QStringLiteral("orderImg"));
    orderImg_->setGeometry(10, 44, 80, 60);
    // Without this the palette's window colour would not be painted behind the picture.
    orderImg_->setAutoFillBackground(true);
    QPalette p = orderImg_->palette();
    p.setColor(QPalette::Window, UiStyle::placeholder());
    orderImg_->setPalette(p);
    orderTitle_ = label(card, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(), QStringLiteral("orderTitle"));
    orderTitle_->setWordWrap(true);
    // Aligned to the top so that a short title begins level with the picture.
    orderTitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QStringList captions{QStringLiteral("人数"), QStringLiteral("下单日期"), QStringLiteral("总价")};
    // Addresses of the member pointers, so the loop can assign the labels it makes. The four lists
    // run in parallel: a new entry needs a place in each, and the loop's bound and its tests on i
    // must follow.
    const QList<QLabel **> values{&peopleCount_, &addDate_, &sumPrice_};
    const QStringList names{QStringLiteral("peopleCount"), QStringLiteral("addDate"), QStringLiteral("sumPrice")};
    const QList<QRect> frames{QRect(100, 86, 90, 20), QRect(100, 106, 190, 20), QRect(190, 86, 100, 20)};
    for (int i = 0; i < 3; ++i) {
        QLabel *caption = label(card, UiStyle::font(UiStyle::kSecondarySize), UiStyle::hintText());
        caption->setText(captions.at(i));
        const QRect f = frames.at(i);
        // Caption and value share one frame. For the total, 100 wide at x 190, the caption takes
        // 30 and the value gets 70 from x 220; the longer date caption takes 56 and leaves 134 of
        // 190.
        caption->setGeometry(f.x(), f.y(), i == 1 ? 56 : 30, f.height());
        QLabel *value = label(card, UiStyle::font(UiStyle::kSecondarySize, i == 2), i == 2 ? OrderScreenKit::orange() : UiStyle::text(),
                              names.at(i));
        value->setGeometry(f.x() + caption->width(), f.y(), f.width() - caption->width(), f.height());
        *values.at(i) = value;
    }

    const auto barButton = [card](const QString &title, const QString &colour, int x) {
        Button *b = OrderScreenKit::wideButton(card, title, colour);
        b->setFont(UiStyle::font(UiStyle::kBodySize, true));
        // Two buttons 135 wide at x 10 and 155 leave 10 between them and 10 at the card's right
        // edge. They end at y 168, inside the card's height of 175.
        b->setGeometry(x, 134, 135, 34);
        return b;
    };
    gotoOrderDetailBtn_ = barButton(QStringLiteral("订单详情"), QStringLiteral("green"), 10);
    gotoOrderDetailBtn_->setObjectName(QStringLiteral("gotoOrderDetailBtn"));
    gotoRouteDetailBtn_ = barButton(QStringLiteral("线路详情"), QStringLiteral("orange"), 155);
    gotoRouteDetailBtn_->setObjectName(QStringLiteral("gotoRouteDetailBtn"));
    // The id is read at the moment of the click, so a refilled row reports the order it shows now
    // and the connections need to be made only once.
    connect(gotoOrderDetailBtn_, &Button::clicked, this, [this] { emit orderDetailRequested(orderIdShown_); });
    connect(gotoRouteDetailBtn_, &Button::clicked, this, [this] { emit routeDetailRequested(orderIdShown_); });
}

void OrderListViewCell::updateWithOrderInfo(const OrderInfo &order)
{
    orderIdShown_ = order.orderID;
    orderID_->setText(order.orderID);
    orderStatus_->setText(order.statusText);
    QPalette p = orderStatus_->palette();
    p.setColor(QPalette::WindowText, OrderScreenKit::statusColor(order.canceled, order.orderStatus, p.color(QPalette::WindowText)));
    orderStatus_->setPalette(p);

    ListRowParts::showPicture(orderImg_, order.imgUrl, Images::named(QStringLiteral("common_img_place_holder")), true);
    orderTitle_->setText(order.orderTitle);
    // The title gets between 20 and 40 in height: text that needs 60 is cut to 40. Starting at y
    // 44 it then ends at 84, just above the people and total line at 86.
    const int titleHeight = std::min(40, orderTitle_->heightForWidth(190));
    orderTitle_->setGeometry(100, 44, 190, std::max(20, titleHeight));
    // The first operand is widened before adding, so the sum is formed in 64 bits.
    peopleCount_->setText(QString::number(qint64(order.adultNum) + order.childNum));
    addDate_->setText(OrderScreenKit::momentText(order.addTime, QStringLiteral("yyyy-MM-dd")));
    // Fixed notation without decimals rounds the total, so 1234.6 reads 1235, and large sums do
    // not turn into exponents.
    sumPrice_->setText(QString::number(order.sumPrice, 'f', 0));
}
