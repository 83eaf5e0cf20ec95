#include "uikit/UITableViewPickCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>

UITableViewPickCell::UITableViewPickCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : UITableViewFormCell(style, reuseIdentifier, kDefaultLeftMargin, kDefaultTitleWidth, parent)
{
    setup();
}

UITableViewPickCell::UITableViewPickCell(Style style, int leftMargin, int titleWidth, QWidget *parent)
    : UITableViewFormCell(style, QString(), leftMargin, titleWidth, parent)
{
    setup();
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
    // The label's palette can't be changed in place, so a copy is altered and set back; WindowText
    // is the role a QLabel draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
}

void UITableViewPickCell::setup()
{
    auto *accessory = new ImageView(Images::named(QStringLiteral("icon_accessory")));
    accessory->sizeToFit();
    setAccessoryView(accessory);
    setFocusPolicy(Qt::ClickFocus);

    pickerInfoBtn_ = new QWidget(contentView());
    pickerInfo_ = makeLabel(pickerInfoBtn_);
    layoutSubviews();
}

void UITableViewPickCell::layoutSubviews()
{
    UITableViewFormCell::layoutSubviews();
    // The accessory is set before the value widgets exist, and a layout pass at that point must
    // not reach them.
    if (!pickerInfoBtn_)
        return;
    const int x = valueLeft();
    // With x = 100 a content view 280 wide leaves 180 for the value; one narrower than x gives 0
    // instead of a negative width.
    pickerInfoBtn_->setGeometry(x, 0, std::max(0, contentView()->width() - x), contentView()->height());
    pickerInfo_->setGeometry(pickerInfoBtn_->rect());
}

void UITableViewPickCell::setPickerViewAsInputViewWithHeight(int height)
{
    pickerViewInputMode_ = true;
    if (pickerView_)
        return;
    // Made without a parent: the destructor deletes it as long as no toolbar has been made for it.
    pickerView_ = new ListPicker;
    pickerView_->resize(DeviceProfile::kWidth, height);
}

QWidget *UITableViewPickCell::inputView() const { return pickerViewInputMode_ ? pickerView_ : nullptr; }

PickerInput *UITableViewPickCell::inputAccessoryView()
{
    if (!pickerViewInputMode_)
        return nullptr;
    // Made once and then reused. From here on the destructor leaves the picker to the toolbar.
    if (!inputAccessoryView_)
        inputAccessoryView_ = new PickerInput(pickerView_, this);
    return inputAccessoryView_;
}

void UITableViewPickCell::setSelected(bool selected, bool animated)
{
    GroupedTableViewCell::setSelected(selected, animated);
    // Deselecting does not end the choice; the focus stays until done() or until another widget
    // takes it.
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
    pickerTitle()->setText(text);
    setColor(pickerTitle(), color);
}

void UITableViewPickCell::updatePickerInfo(const QString &text, const QColor &color)
{
    pickerInfo_->setText(text);
    setColor(pickerInfo_, color);
}
