#include "uikit/UITableViewPickCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/UiStyle.h"
#include "uikit/KitResources.h"

#include <QLabel>
#include <cmath>

UITableViewPickCell::UITableViewPickCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : GroupedTableViewCell(style, reuseIdentifier, parent)
{
    setupWithLeftMargin(kDefaultLeftMargin, kDefaultTitleWidth);
}

UITableViewPickCell::UITableViewPickCell(Style style, int leftMargin, int titleWidth, QWidget *parent)
    : GroupedTableViewCell(style, QString(), parent)
{
    setupWithLeftMargin(leftMargin, titleWidth);
}

UITableViewPickCell::~UITableViewPickCell()
{
    // The picker goes with its toolbar, or with the cell while it has none.
    if (!inputAccessoryView_)
        delete pickerView_;
}

namespace {
QLabel *makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(UiStyle::font(16));
    return label;
}

void setColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
}

void UITableViewPickCell::setupWithLeftMargin(int leftMargin, int width)
{
    KitResources::init();
    leftMargin_ = leftMargin;
    titleWidth_ = width;
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::None);
    auto *accessory = new ImageView(Images::named(QStringLiteral("icon_accessory")));
    accessory->sizeToFit();
    setAccessoryView(accessory);
    setFocusPolicy(Qt::ClickFocus);

    pickerTitle_ = makeLabel(contentView());
    pickerInfoBtn_ = new QWidget(contentView());
    pickerInfo_ = makeLabel(pickerInfoBtn_);
    layoutSubviews();
}

void UITableViewPickCell::layoutSubviews()
{
    GroupedTableViewCell::layoutSubviews();
    if (!pickerTitle_)
        return;
    const int h = contentView()->height(), w = contentView()->width();
    pickerTitle_->setGeometry(leftMargin_, 0, titleWidth_, h);
    const int x = int(std::trunc(leftMargin_ + titleWidth_ + 10.0));
    pickerInfoBtn_->setGeometry(x, 0, std::max(0, w - x), h);
    pickerInfo_->setGeometry(pickerInfoBtn_->rect());
}

void UITableViewPickCell::setPickerViewAsInputViewWithHeight(int height)
{
    pickerViewInputMode_ = true;
    if (pickerView_)
        return;
    pickerView_ = new ListPicker;
    pickerView_->resize(DeviceProfile::kWidth, height);
}

QWidget *UITableViewPickCell::inputView() const { return pickerViewInputMode_ ? pickerView_ : nullptr; }

PickerInput *UITableViewPickCell::inputAccessoryView()
{
    if (!pickerViewInputMode_)
        return nullptr;
    if (!inputAccessoryView_)
        inputAccessoryView_ = new PickerInput(pickerView_, this);
    return inputAccessoryView_;
}

void UITableViewPickCell::setSelected(bool selected, bool animated)
{
    GroupedTableViewCell::setSelected(selected, animated);
    if (selected)
        becomeFirstResponder();
}

bool UITableViewPickCell::isFirstResponder() const { return hasFocus(); }

void UITableViewPickCell::becomeFirstResponder()
{
    // The toolbar and picker are attached before the focus arrives, so that they come up.
    inputAccessoryView();
    setFocus(Qt::OtherFocusReason);
}

void UITableViewPickCell::done() { clearFocus(); }

void UITableViewPickCell::updateTitle(const QString &text, const QColor &color)
{
    pickerTitle_->setText(text);
    setColor(pickerTitle_, color);
}

void UITableViewPickCell::updatePickerInfo(const QString &text, const QColor &color)
{
    pickerInfo_->setText(text);
    setColor(pickerInfo_, color);
}
