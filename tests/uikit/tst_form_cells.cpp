// Form rows in a grouped table of a window: the titled text field's layout and input, and
// the picker row, whose selection brings up its picker (in picker mode only) until "完成".
#include "KitTestTools.h"
#include "support/TestContext.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "uikit/KitResources.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// A form screen keeping its own two cells: a text field row and a picker row, below some plain
// rows when asked.
class FormScreen final : public ViewController, public TableViewDataSource {
public:
    // With the default of no plain rows the text field is row 0 and the picker row 1; with 6 plain
    // rows they are rows 6 and 7. The cases pass these numbers to tapRow.
    explicit FormScreen(bool pickerMode, int plainRows = 0) : pickerMode_(pickerMode), plainRows_(plainRows) {}

    int numberOfRowsInSection(TableView *, int) override { return plainRows_ + 2; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        if (indexPath.row < plainRows_) {
            TableViewCell *plain = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("plain"));
            if (!plain)
                plain = new GroupedTableViewCell(TableViewCell::Style::Default, QStringLiteral("plain"));
            // The cast holds because the line above makes only GroupedTableViewCell objects under
            // the "plain" identifier. A reused cell may have stood at another row, so it is
            // prepared again on each call.
            static_cast<GroupedTableViewCell *>(plain)->prepareForTableView(tableView, indexPath);
            return plain;
        }
        // The form's own two cells are not dequeued: the same objects come back on every call, so
        // a case can keep their pointers. Both branches are cast because a conditional expression
        // needs one common type.
        GroupedTableViewCell *cell = indexPath.row == plainRows_ ? static_cast<GroupedTableViewCell *>(nameCell)
                                                                 : static_cast<GroupedTableViewCell *>(sexCell);
        cell->prepareForTableView(tableView, indexPath);
        return cell;
    }

    TableView *table = nullptr;
    UITableViewPropertyCell *nameCell = nullptr;
    UITableViewPickCell *sexCell = nullptr;

protected:
    void viewDidLoad() override
    {
        // Both cells have to exist before the table gets its data source below, because
        // cellForRowAtIndexPath hands these pointers out and calls prepareForTableView on them
        // without a null check.
        nameCell = new UITableViewPropertyCell(TableViewCell::Style::Default, QStringLiteral("Name"), view());
        nameCell->propertyNameLabel()->setText(QStringLiteral("联系人"));
        nameCell->propertyValueField()->setPlaceholderText(QStringLiteral("请输入姓名"));
        sexCell = new UITableViewPickCell(TableViewCell::Style::Default, QStringLiteral("Sex"), view());
        sexCell->updateTitle(QStringLiteral("性别"), Qt::black);
        sexCell->updatePickerInfo(QStringLiteral("请选择"), UiStyle::hintText());
        if (pickerMode_) {
            sexCell->setPickerViewAsInputViewWithHeight(216);
            sexCell->pickerView()->setItems({QStringLiteral("男"), QStringLiteral("女")});
            // A choice in the picker reaches the cell's text through this connection: row 0 writes
            // "男", any other row "女". The form is the context object, so the connection ends with
            // it.
            QObject::connect(sexCell->pickerView(), &ListPicker::rowSelected, this, [this](int row, int) {
                sexCell->updatePickerInfo(row == 0 ? QStringLiteral("男") : QStringLiteral("女"), Qt::black);
            });
        }
        table = new TableView(TableView::Style::Grouped, view());
        table->setGeometry(view()->rect());
        table->setDataSource(this);
        table->reloadData();
    }

private:
    bool pickerMode_;
    int plainRows_;
};

// Clicks a row where a finger would land. The table gives the row's rectangle in content
// coordinates, so the scroll offset is taken off: a row at y 300 with the content scrolled by 100
// is clicked around y 200 of the viewport. Nothing is scrolled here, so the row has to be in view
// already.
void tapRow(TableView *table, int row)
{
    const QRect r = table->rectForRowAtIndexPath({0, row}).translated(0, -table->contentOffset().y());
    QWidget *viewport = table->viewport();
    const QPoint at(r.left() + 40, r.center().y());
    // QTest delivers the event straight to the widget it is given, so the innermost child at the
    // point is looked up first, with the viewport itself as fallback. The position then has to be
    // in that widget's own coordinates.
    QWidget *target = viewport->childAt(at) ? viewport->childAt(at) : viewport;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(viewport, at));
}

// Searches all descendants of the window and passes over inputs that exist but are not shown. Null
// means that no picker is up, which the cases use both to wait for one and to check that none
// came.
PickerInput *shownInput(QWidget *window)
{
    for (PickerInput *input : window->findChildren<PickerInput *>())
        if (input->isShown())
            return input;
    return nullptr;
}
}

// Each case runs in a fresh TestContext. Cases that need focus or a table build a window with
// show(); propertyCellLayout and pickerModeTwiceKeepsTheFirstPicker use a bare cell and leave
// window_ null, which the reset in cleanup accepts.
class TestFormCells final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitTestTools::prepareKit(); }
    void init() { context_ = std::make_unique<TestContext>(); }
    void cleanup() { KitTestTools::endCase(window_, context_); }

    // A margin of -1 stands for the default constructor. In both rows the field starts 10 after
    // the title and ends 10 before the cell's edge: 20 + 70 + 10 = 100 and 300 - 100 - 10 = 190,
    // or 105 and 185.
    void propertyCellLayout_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("titleWidth");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QRect>("title");
        QTest::addColumn<QRect>("field");
        QTest::newRow("default 20/70, 300 wide") << -1 << -1 << 300 << QRect(20, 0, 70, 44) << QRect(100, 0, 190, 44);
        QTest::newRow("15/80, 300 wide") << 15 << 80 << 300 << QRect(15, 0, 80, 44) << QRect(105, 0, 185, 44);
    }
    void propertyCellLayout()
    {
        QFETCH(int, margin);
        QFETCH(int, titleWidth);
        QFETCH(int, cellWidth);
        QFETCH(QRect, title);
        QFETCH(QRect, field);
        std::unique_ptr<UITableViewPropertyCell> cell(
            margin < 0 ? new UITableViewPropertyCell
                       : new UITableViewPropertyCell(TableViewCell::Style::Default, margin, titleWidth));
        cell->resize(cellWidth, 44);
        // Qt holds back the resize event of a hidden widget until it is shown, so the geometry is
        // read only after this call.
        cell->show();
        QCOMPARE(cell->propertyNameLabel()->geometry(), title);
        QCOMPARE(cell->propertyValueField()->geometry(), field);
        QCOMPARE(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        QCOMPARE(cell->propertyNameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cell->propertyNameLabel()->font().pixelSize(), 16);
    }

    void propertyCellTakesInput()
    {
        FormScreen *form = show(false);
        QLineEdit *field = form->nameCell->propertyValueField();
        QVERIFY(field->isVisible());
        QVERIFY(!field->isClearButtonEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        // The clear button is expected on only between gaining the focus and clearFocus(), so the
        // focus has to be there before typing starts.
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("guest one"));
        QCOMPARE(field->text(), QStringLiteral("guest one"));
        QVERIFY(field->isClearButtonEnabled());  // while editing only
        field->clearFocus();
        QVERIFY(!field->isClearButtonEnabled());
        QCOMPARE(field->text(), QStringLiteral("guest one"));
    }

    void pickCellLayout()
    {
        FormScreen *form = show(false);
        UITableViewPickCell *cell = form->sexCell;
        QCOMPARE(cell->pickerTitle()->geometry(), QRect(20, 0, 70, cell->contentView()->height()));
        QCOMPARE(cell->pickerInfoBtn()->geometry().left(), 100);
        // QRect::right() is left + width - 1, hence the + 1 to compare it with a width.
        QCOMPARE(cell->pickerInfoBtn()->geometry().right() + 1, cell->contentView()->width());
        // The label's geometry is compared with the button's rect(), which starts at 0, 0, and not
        // with the button's place in the cell.
        QCOMPARE(cell->pickerInfo()->geometry(), cell->pickerInfoBtn()->rect());
        QCOMPARE(cell->pickerInfo()->text(), QStringLiteral("请选择"));
        auto *accessory = qobject_cast<ImageView *>(cell->accessoryView());
        QVERIFY(accessory && !accessory->image().isNull());
        // The content view stops short of the accessory picture, so the button's right edge
        // checked above leaves the picture free.
        QVERIFY(cell->contentView()->geometry().right() < accessory->geometry().left());
    }

    // Without picker mode a selected pick row takes the focus but shows no picker.
    void selectingWithoutPickerMode()
    {
        FormScreen *form = show(false);
        tapRow(form->table, 1);
        // Waiting for the first responder shows that the selection was handled; before that the
        // three checks for absence would pass without proving anything.
        QTRY_VERIFY(form->sexCell->isFirstResponder());
        QVERIFY(!form->sexCell->inputView());
        QVERIFY(!form->sexCell->inputAccessoryView());
        QVERIFY(!shownInput(window_.get()));
    }

    void selectingBringsUpThePickerUntilDone()
    {
        FormScreen *form = show(true);
        UITableViewPickCell *cell = form->sexCell;
        QCOMPARE(cell->inputView(), cell->pickerView());
        tapRow(form->table, 1);
        QTRY_VERIFY(cell->isFirstResponder());
        PickerInput *input = nullptr;
        // The assignment is part of the polled condition, so the search runs again on each try and
        // `input` ends up holding the picker input that was found.
        QTRY_VERIFY((input = shownInput(window_.get())) != nullptr);
        QCOMPARE(input, cell->inputAccessoryView());
        QCOMPARE(input->inputView(), cell->pickerView());
        // The input may still be on its way in, so the clicks below wait until it has reached its
        // final place.
        QTRY_COMPARE(input->geometry(), input->shownGeometry());
        QCOMPARE(cell->pickerView()->height(), 216);

        // The user picks the second row; the owner shows it in the cell.
        ListPicker *picker = cell->pickerView();
        const QPoint second = picker->rowCenter(1, 0);
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, second);
        QTRY_COMPARE(cell->pickerInfo()->text(), QStringLiteral("女"));

        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(!cell->isFirstResponder());
        QTRY_VERIFY(!input->isShown());

        // Selected again: the same picker comes back.
        form->table->deselectRowAtIndexPath({0, 1}, false);
        // The row was deselected first so that this tap selects it anew. `input` is the pointer
        // from the first round, so the check below shows that the same object is used again.
        tapRow(form->table, 1);
        QTRY_VERIFY(input->isShown());
        // This time the picker is ended by a direct call instead of a click on the button; both
        // ways have to hide it.
        cell->done();
        QTRY_VERIFY(!input->isShown());
    }

    // A picker row low in the form is scrolled above its picker, and the table gets its own
    // inset back when the picker goes.
    void pickerRowStaysAboveItsPicker()
    {
        FormScreen *form = show(true, 6);
        TableView *table = form->table;
        UITableViewPickCell *cell = form->sexCell;
        const QMargins inset = table->contentInset();
        tapRow(table, 7);
        PickerInput *input = nullptr;
        QTRY_VERIFY((input = shownInput(window_.get())) != nullptr);
        QTRY_COMPARE(input->geometry(), input->shownGeometry());
        // The larger bottom inset gives the table room to scroll a low row up over the picker.
        QVERIFY(table->contentInset().bottom() > inset.bottom());
        // Both edges are compared in window coordinates. The cell's bottom must come to rest at or
        // above the picker's top, and the next check makes sure it was not pushed out over the top
        // of the table.
        QTRY_VERIFY(cell->mapTo(window_.get(), QPoint(0, cell->height())).y() <= input->geometry().top());
        QVERIFY(cell->mapTo(window_.get(), QPoint(0, 0)).y() >= table->mapTo(window_.get(), QPoint(0, 0)).y());

        cell->done();
        QTRY_VERIFY(!input->isShown());
        // There is no waiting here: the inset has to be restored by the time the input counts as
        // hidden.
        QCOMPARE(table->contentInset(), inset);
    }

    // The second call changes nothing: the pointer stays the same and the height stays 180, not
    // 260. The cell has no table or window, so the mode can be set before the cell is placed
    // anywhere.
    void pickerModeTwiceKeepsTheFirstPicker()
    {
        UITableViewPickCell cell;
        QVERIFY(!cell.pickerViewInputMode());
        cell.setPickerViewAsInputViewWithHeight(180);
        ListPicker *first = cell.pickerView();
        cell.setPickerViewAsInputViewWithHeight(260);
        QCOMPARE(cell.pickerView(), first);
        QCOMPARE(first->height(), 180);
        QVERIFY(cell.pickerViewInputMode());
        QVERIFY(cell.canBecomeFirstResponder());
    }

private:
    // Returns the form with its view loaded, as the cases read its cells at once. The pointer is
    // good only until cleanup drops the window.
    FormScreen *show(bool pickerMode, int plainRows = 0)
    {
        window_ = std::make_unique<PhoneWindow>();
        auto *form = new FormScreen(pickerMode, plainRows);
        window_->setRootViewController(form);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // Keyboard focus needs an active window. QVERIFY cannot be used here because it returns
        // without a value, so a failure ends the program.
        if (!QTest::qWaitForWindowActive(window_.get()))
            qFatal("window not active");
        return form;
    }

    // Members are destroyed in reverse order, so with the context declared first the window goes
    // before it here too, as in endCase.
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<PhoneWindow> window_;
};

QTEST_MAIN(TestFormCells)
#include "tst_form_cells.moc"
