#pragma once
#include "uikit/UITableViewFormCell.h"

#include <QColor>

class ListPicker;
class PickerInput;
class QLabel;

// A form row of a grouped table whose value is chosen from a picker: a title, the chosen value
// and a disclosure picture. Selecting the row makes it the first responder (it takes the
// focus); in picker mode that brings up its picker from the bottom of the window with a
// toolbar whose "完成" ends the choice. Owners fill the picker (data source, delegate, tag) and
// show the choice with updatePickerInfo.
//
//   auto *cell = new UITableViewPickCell(TableViewCell::Style::Default, QStringLiteral("Sex"));
//   cell->updateTitle(QStringLiteral("性别"), Qt::black);
//   cell->setPickerViewAsInputViewWithHeight(216);
//   cell->pickerView()->setItems({QStringLiteral("男"), QStringLiteral("女")});
//   connect(cell->pickerView(), &ListPicker::rowSelected, ...);
class UITableViewPickCell : public UITableViewFormCell {
    Q_OBJECT
public:
    explicit UITableViewPickCell(Style style = Style::Default, const QString &reuseIdentifier = {},
                                 QWidget *parent = nullptr);
    UITableViewPickCell(Style style, int leftMargin, int titleWidth, QWidget *parent = nullptr);
    ~UITableViewPickCell() override;

    [[nodiscard]] QLabel *pickerTitle() const { return titleLabel(); }
    [[nodiscard]] QWidget *pickerInfoBtn() const { return pickerInfoBtn_; }
    [[nodiscard]] QLabel *pickerInfo() const { return pickerInfo_; }

    [[nodiscard]] bool pickerViewInputMode() const { return pickerViewInputMode_; }
    // Turns picker mode on; the first call creates the picker with that height, later calls
    // keep it.
    void setPickerViewAsInputViewWithHeight(int height);
    [[nodiscard]] ListPicker *pickerView() const { return pickerView_; }
    // The picker in picker mode, else none.
    [[nodiscard]] QWidget *inputView() const;
    // In picker mode the toolbar with the picker under it, made on first request; else none.
    PickerInput *inputAccessoryView();

    void setSelected(bool selected, bool animated) override;
    [[nodiscard]] bool canBecomeFirstResponder() const { return true; }
    [[nodiscard]] bool isFirstResponder() const;
    void becomeFirstResponder();
    // Ends the choice: the cell gives up the focus and the picker goes away.
    void done();

    void updateTitle(const QString &text, const QColor &color);
    void updatePickerInfo(const QString &text, const QColor &color);

protected:
    void layoutSubviews() override;

private:
    void setup();
    QWidget *pickerInfoBtn_ = nullptr;
    QLabel *pickerInfo_ = nullptr;
    bool pickerViewInputMode_ = false;
    ListPicker *pickerView_ = nullptr;
    PickerInput *inputAccessoryView_ = nullptr;
};
