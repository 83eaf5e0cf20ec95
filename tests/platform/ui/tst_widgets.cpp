// The smaller widgets: pictures by name, stretchable pictures, image views, the two-state
// switch, the static table, the folding table and pickers as a field's input.
#include "support/UiTestTools.h"

#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FoldingTableView.h"
#include "platform/ui/FoldingTableViewDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TwoStateSwitch.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// Starts from a transparent image, so a spot the picture does not cover reads as transparent and
// fails the colour checks instead of showing leftover memory.
QImage render(const StretchableImage &image, const QSize &size)
{
    QImage out(size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    image.draw(p, QRect(QPoint(0, 0), size));
    return out;
}

// Rows of 85 points that open a panel when tapped, as the theme categories do.
class Categories final : public TableViewDataSource, public TableViewDelegate, public FoldingTableViewDelegate {
public:
    // Set by show(), which has to run before a row is tapped: didSelectRowAtIndexPath is handed a
    // plain TableView and needs this pointer to open a folder.
    FoldingTableView *table = nullptr;
    int panelHeight = 205;
    QList<IndexPath> selected, opened, closed;
    // Follows the panel made by the last tap and turns null once it has been deleted, which is how
    // a test sees that the table disposed of it.
    QPointer<QWidget> lastPanel;

    // Shows a 320x416 table of the categories, with these as its data source and delegates
    // (the folding one too when asked); false when it did not come on screen.
    bool show(FoldingTableView &t, bool folding)
    {
        table = &t;
        t.setFixedSize(320, 416);
        t.setDataSource(this);
        t.setDelegate(this);
        if (folding)
            t.setFoldingDelegate(this);
        t.show();
        return QTest::qWaitForWindowExposed(&t);
    }

    int numberOfRowsInSection(TableView *, int) override { return 10; }
    TableViewCell *cellForRowAtIndexPath(TableView *t, const IndexPath &p) override
    {
        TableViewCell *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("cate"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("cate"));
        cell->textLabel()->setText(QString::number(p.row));
        return cell;
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 85; }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &p) override
    {
        selected.append(p);
        // The panel has no parent, so the table has to take charge of it. Its size is set before
        // the folder opens because the rows below make room for that height, 205 by default.
        auto *panel = new QWidget;
        panel->resize(320, panelHeight);
        lastPanel = panel;
        table->openFolderAtIndexPath(p, panel);
    }
    std::optional<int> pointerXForFolderAtIndexPath(FoldingTableView *, const IndexPath &) override { return 40; }
    void folderDidOpen(FoldingTableView *, const IndexPath &p) override { opened.append(p); }
    void folderDidClose(FoldingTableView *, const IndexPath &p) override { closed.append(p); }
};

// A screen holding a field, for the picker tests.
class FormScreen final : public ViewController {
public:
    // Both fields stay null until the view is loaded, so a test may use them after the window has
    // shown the screen.
    QLineEdit *field = nullptr;
    QLineEdit *other = nullptr;

protected:
    void viewDidLoad() override
    {
        field = new QLineEdit(view());
        field->setGeometry(20, 20, 200, 30);
        other = new QLineEdit(view());
        other->setGeometry(20, 60, 200, 30);
    }
};
}

// Each test builds the widgets it needs and shares just the style and the device profile with the
// others, both set up below.
class TestWidgets final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UiStyle::apply(*qApp); }
    // Runs before each test. The current device profile is shared by the whole program, and the
    // picker test counts on a height of 480, so it is set afresh instead of relying on what ran
    // before.
    void init() { DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480); }

    void picturesByName()
    {
        const QImage square = Images::named(QStringLiteral("test_square"));
        QCOMPARE(square.devicePixelRatio(), 2.0);  // the @2x file wins
        QCOMPARE(square.deviceIndependentSize(), QSizeF(20, 20));
        QCOMPARE(square.pixelColor(5, 5), QColor(Qt::blue));
        const QImage mark = Images::named(QStringLiteral("test_mark"));
        QCOMPARE(mark.size(), QSize(48, 24));  // the drawing, at 2x
        QCOMPARE(mark.deviceIndependentSize(), QSizeF(24, 12));
        QCOMPARE(mark.pixelColor(10, 10), UiStyle::accent());
        QCOMPARE(Images::named(QStringLiteral("test_wide")).deviceIndependentSize(), QSizeF(40, 20));
        // A name without a picture gives a null image and no error, so callers can pass it on; the
        // ImageView below has to cope with it when painting.
        QVERIFY(Images::named(QStringLiteral("no_such_picture")).isNull());
        QVERIFY(Images::named(QString()).isNull());
        ImageView view;
        view.setImageNamed(QStringLiteral("no_such_picture"));
        view.resize(50, 50);
        QVERIFY(!view.grab().isNull());  // paints nothing, crashes never
    }

    void stretchableKeepsItsCaps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("color");
        // The picture: 30x30 with 10-point red corners, green edges and a blue middle.
        const QSize wide(100, 60);
        // With caps of 10, a 100x60 target has its stretched middle from 10 to 89 across and from
        // 10 to 49 down. (92, 52) is past both ends and so in the far corner, while (12, 12) is
        // just inside the middle.
        QTest::newRow("corner stays 10 wide") << wide << QPoint(8, 8) << QColor(Qt::red);
        QTest::newRow("far corner") << wide << QPoint(92, 52) << QColor(Qt::red);
        QTest::newRow("top edge stretched") << wide << QPoint(50, 4) << QColor(Qt::green);
        QTest::newRow("left edge stretched") << wide << QPoint(4, 30) << QColor(Qt::green);
        QTest::newRow("middle stretched") << wide << QPoint(50, 30) << QColor(Qt::blue);
        QTest::newRow("just inside the cap") << wide << QPoint(12, 12) << QColor(Qt::blue);
        // Two caps of 10 need 20, and 10 is all there is, so they cannot keep their size; the
        // corner must still show its own colour.
        QTest::newRow("smaller than the caps: corners shrink") << QSize(10, 10) << QPoint(2, 2) << QColor(Qt::red);
    }
    void stretchableKeepsItsCaps()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QFETCH(QColor, color);
        const StretchableImage nine = StretchableImage::named(QStringLiteral("test_nine"), 10, 10, 10, 10);
        QCOMPARE(render(nine, size).pixelColor(at), color);
    }

    void leftTopCapsStretchOnePointOnly()
    {
        const StretchableImage s = StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("test_nine")), 10, 10);
        // Of the 30 columns, 10 on the left and 19 on the right stay as they are, and the one
        // between them, column 10, is stretched.
        QCOMPARE(s.caps(), QMargins(10, 10, 19, 19));  // right = width - left - 1
        const QImage out = render(s, QSize(200, 30));
        QCOMPARE(out.pixelColor(100, 15), QColor(Qt::blue));  // the stretched column is the middle one
        // At a width of 200 the right cap starts at 181, so x 195 shows source column 25, in the
        // green band on the right. The height of 30 is the picture's own, so row 15 is not moved.
        QCOMPARE(out.pixelColor(195, 15), QColor(Qt::green)); // the right cap keeps its edge band
    }

    void imagePlacement_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRectF>("expected");
        using M = ImageView::ContentMode;
        // A 40x20 picture in a 100x100 view.
        QTest::newRow("scale to fill") << int(M::ScaleToFill) << QRectF(0, 0, 100, 100);
        // Fit takes the smaller scale, 100 / 40 = 2.5, giving 100x50 with 25 left above and below.
        // Fill takes the larger, 100 / 20 = 5, giving 200x100, of which 50 sticks out on either
        // side.
        QTest::newRow("aspect fit") << int(M::AspectFit) << QRectF(0, 25, 100, 50);
        QTest::newRow("aspect fill") << int(M::AspectFill) << QRectF(-50, 0, 200, 100);
        QTest::newRow("center") << int(M::Center) << QRectF(30, 40, 40, 20);
    }
    void imagePlacement()
    {
        QFETCH(int, mode);
        QFETCH(QRectF, expected);
        QCOMPARE(ImageView::placement(QSizeF(40, 20), QRectF(0, 0, 100, 100), ImageView::ContentMode(mode)), expected);
    }

    void imageViewPaintsByModeAndPlaceholder()
    {
        QWidget back;
        back.setAutoFillBackground(true);
        back.resize(100, 100);
        auto *view = new ImageView(&back);
        view->resize(100, 100);
        view->setPlaceholder(Images::named(QStringLiteral("test_square")));
        QCOMPARE(back.grab().toImage().pixelColor(50, 5), QColor(Qt::blue));  // placeholder, stretched
        view->setImage(Images::named(QStringLiteral("test_wide")));
        view->setContentMode(ImageView::ContentMode::AspectFit);
        QImage shot = back.grab().toImage();
        // The fitted picture covers y 25 to 74, so 10 is outside it and shows the backdrop. With
        // aspect fill the picture covers the whole height, so even y 2 is green.
        QCOMPARE(shot.pixelColor(50, 10), back.palette().color(QPalette::Window));  // above the fitted picture
        QCOMPARE(shot.pixelColor(50, 50), QColor(Qt::green));
        view->setContentMode(ImageView::ContentMode::AspectFill);
        QCOMPARE(back.grab().toImage().pixelColor(50, 2), QColor(Qt::green));
        QCOMPARE(view->sizeHint(), QSize(40, 20));
    }

    // A corner radius clips the button's square background: its corners stay clear.
    void buttonCornerRadiusClipsTheBackground()
    {
        QImage square(20, 20, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::blue);
        Button button;
        button.resize(60, 26);
        button.setBackgroundImage(StretchableImage(square, 5, 5, 5, 5));
        const auto drawn = [&button] {
            QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // DrawChildren replaces the default flags, which also draw the window background; that
            // would fill the corners and hide whether the button left them clear.
            button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        QCOMPARE(qAlpha(drawn().pixel(0, 0)), 255);
        button.setCornerRadius(4);
        const QImage rounded = drawn();
        for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 25), QPoint(59, 25)})
            QCOMPARE(qAlpha(rounded.pixel(corner)), 0);
        QCOMPARE(rounded.pixelColor(30, 13), QColor(Qt::blue));
        // A radius of 4 reaches over x 0 to 3 on the top line, so x 4 is the first pixel that must
        // be solid again.
        QCOMPARE(rounded.pixelColor(4, 0), QColor(Qt::blue));
    }

    void switchTogglesByClickAndReports()
    {
        TwoStateSwitch sw(QStringLiteral("20"), QStringLiteral("10"));
        sw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sw));
        QSignalSpy changed(&sw, &TwoStateSwitch::valueChanged);
        QCOMPARE(sw.size(), QSize(80, 27));
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(sw.isOn());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().first().toBool(), true);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(!sw.isOn());
        QCOMPARE(changed.last().first().toBool(), false);
        sw.setOn(true, true);  // from code: no report
        QVERIFY(sw.isOn());
        QCOMPARE(changed.size(), 2);
        // A press that leaves the switch before the release does nothing.
        QTest::mousePress(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // x 200 is outside the switch, which is 80 wide, so letting go there cancels the press.
        QTest::mouseRelease(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
        QVERIFY(sw.isOn());
        sw.setEnabled(false);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(sw.isOn());
        QCOMPARE(changed.size(), 2);
    }

    void staticTableRowsRunTheirHandlers()
    {
        auto *screen = new StaticTableViewController;
        int cleared = 0;
        auto *sw = new TwoStateSwitch(QStringLiteral("20"), QStringLiteral("10"));
        const int first = screen->addSection();
        StaticTableRow count;
        count.title = QStringLiteral("线路列表每次加载条数");
        count.accessoryView = sw;
        // Not selectable, so a tap on the row beside the switch does nothing; the switch reports
        // through its own signal.
        count.selectable = false;
        screen->addRow(first, count);
        StaticTableRow clear;
        clear.title = QStringLiteral("清除图片缓存");
        clear.accessory = TableViewCell::AccessoryType::DisclosureIndicator;
        clear.onSelect = [&cleared] { ++cleared; };
        screen->addRow(first, clear);
        const int second = screen->addSection(QStringLiteral("分享绑定"));
        StaticTableRow weibo;
        weibo.title = QStringLiteral("新浪微博");
        weibo.detail = QStringLiteral("未绑定");
        screen->addRow(second, weibo);

        PhoneWindow window;
        window.setRootViewController(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TableView *table = screen->tableView();
        QCOMPARE(table->style(), TableView::Style::Grouped);
        QCOMPARE(screen->cellAt({0, 0})->position(), GroupedTableViewCell::Position::First);
        QCOMPARE(screen->cellAt({0, 1})->position(), GroupedTableViewCell::Position::Last);
        QCOMPARE(screen->cellAt({1, 0})->position(), GroupedTableViewCell::Position::Single);
        QCOMPARE(screen->cellAt({1, 0})->detailTextLabel()->text(), QStringLiteral("未绑定"));

        // The switch takes its own clicks; the row under it stays unselected.
        QSignalSpy changed(sw, &TwoStateSwitch::valueChanged);
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        // Moved 100 to the left of the row's centre, to hit the row itself and not the switch in
        // it.
        UiTestTools::tap(table->viewport(), table->rectForRowAtIndexPath({0, 0}).center() - QPoint(100, 0));
        QVERIFY(!table->indexPathForSelectedRow());
        QCOMPARE(cleared, 0);

        UiTestTools::tap(table->viewport(), table->rectForRowAtIndexPath({0, 1}).center());
        QCOMPARE(cleared, 1);
        QVERIFY(!table->indexPathForSelectedRow());  // deselected again
    }

    void foldingTableOpensAPanelBelowTheRowAndClosesIt()
    {
        Categories cats;
        FoldingTableView table;
        QVERIFY(cats.show(table, true));
        QSignalSpy opened(&table, &FoldingTableView::folderOpened);

        UiTestTools::tap(table.viewport(), QPoint(100, 85 + 40));
        QCOMPARE(cats.selected, (QList<IndexPath>{{0, 1}}));
        QVERIFY(table.isFolderOpen());
        QVERIFY(cats.opened.isEmpty());  // reported when the opening has ended
        QTRY_COMPARE(cats.opened, (QList<IndexPath>{{0, 1}}));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(table.pointerX(), 40);
        // Rows 0 and 1 end at 170, where the panel starts, so row 2 moves from 170 to 375. The
        // panel ends within the table's height of 416, so the offset stays at 0 and the panel's
        // place can be checked against the table directly.
        QCOMPARE(table.rectForRowAtIndexPath({0, 2}).top(), 2 * 85 + 205);  // pushed down
        QCOMPARE(table.contentSize().height(), 10 * 85 + 205);
        QWidget *panel = table.folderPanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->mapTo(&table, QPoint(0, 0)), QPoint(0, 2 * 85));
        QCOMPARE(panel->height(), 205);

        // A tap on a row closes the panel instead of selecting.
        UiTestTools::tap(table.viewport(), QPoint(100, 40));
        QTRY_COMPARE(cats.closed, (QList<IndexPath>{{0, 1}}));
        QCOMPARE(cats.selected.size(), 1);
        QVERIFY(!table.isFolderOpen());
        QCOMPARE(table.rectForRowAtIndexPath({0, 2}).top(), 2 * 85);
        // The panel is deleted later, not on the spot, so pending deletes are carried out before
        // looking at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cats.lastPanel);  // a parentless panel goes with the folder
    }

    void foldingTableShowsAPanelOpenedNearTheBottom()
    {
        Categories cats;
        FoldingTableView table;
        QVERIFY(cats.show(table, false));
        QWidget owner;
        auto *panel = new QWidget(&owner);
        panel->resize(320, 200);
        // Without animation the table is in its final state when the call returns, so the checks
        // need no waiting. It scrolls by 540 - 416 = 124, just enough to bring the whole panel
        // into view.
        table.openFolderAtIndexPath({0, 3}, panel, false);  // the row ends at 340, the panel at 540
        QCOMPARE(table.contentOffset().y(), 540 - 416);
        QVERIFY(cats.opened.isEmpty());  // no folding delegate set
        table.closeFolder(false);
        QCOMPARE(panel->parentWidget(), &owner);  // a lent panel goes back
        QCOMPARE(table.contentOffset().y(), 540 - 416);  // still in range of 850
    }

    void pickerShowsWithTheFieldsFocusAndItsToolbarEndsIt()
    {
        auto *screen = new FormScreen;
        PhoneWindow window;
        window.setRootViewController(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus starts on the other field, so giving it to field later is a real change, which
        // is what shows the picker.
        screen->other->setFocus();

        auto *list = new ListPicker;
        list->setItems({QStringLiteral("保密"), QStringLiteral("男"), QStringLiteral("女")});
        list->resize(320, 162);
        auto *input = new PickerInput(list, screen->field);
        int cancelled = 0;
        QPushButton *cancel = input->addToolbarButton(QStringLiteral("取消"), PickerInput::Side::Left);
        connect(cancel, &QPushButton::clicked, input, [&] {
            ++cancelled;
            input->done();
        });
        QSignalSpy shown(input, &PickerInput::shownChanged);
        QVERIFY(!input->isVisible());

        screen->field->setFocus();
        QVERIFY(input->isShown());
        // While shown, the input is a child of the window, so it can lie along the window's lower
        // edge without being cut off by the small field. Once hidden it is a child of the field
        // again, as checked below.
        QCOMPARE(input->parentWidget(), &window);
        // The toolbar of 44 and the list of 162 make 206 together, so at the bottom of the 480
        // window the input starts at 274. The place is awaited, as it need not be reached at once.
        QTRY_COMPARE(input->geometry(), QRect(0, 480 - 44 - 162, 320, 44 + 162));
        QVERIFY(cancel->geometry().left() < input->doneButton()->geometry().left());

        QSignalSpy picked(list, &ListPicker::rowSelected);
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rowCenter(2, 0));
        QCOMPARE(list->selectedRowInComponent(0), 2);
        QCOMPARE(picked.size(), 1);
        QVERIFY(screen->field->hasFocus());  // the picker takes no focus

        QSignalSpy done(input, &PickerInput::doneClicked);
        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QCOMPARE(done.size(), 1);
        QVERIFY(!screen->field->hasFocus());
        QVERIFY(!input->isShown());
        // isShown() changes at once, while the widget may stay visible a little longer, so
        // visibility and parent are checked after a wait.
        QTRY_VERIFY(!input->isVisible());
        QCOMPARE(input->parentWidget(), screen->field);

        screen->field->setFocus();
        QVERIFY(input->isShown());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(cancelled, 1);
        QVERIFY(!input->isShown());

        screen->field->setFocus();
        QVERIFY(input->isShown());
        screen->other->setFocus();  // another field takes over
        QVERIFY(!input->isShown());
        // Three times shown and three times hidden, by the done button, by cancel and by the other
        // field, with one signal for each change.
        QCOMPARE(shown.size(), 6);
    }

    void listPickerWheelsSettleOnRows()
    {
        struct TwoWheels : ListPickerDataSource, ListPickerDelegate {
            QList<QPair<int, int>> chosen;
            int numberOfComponentsInPicker(ListPicker *) override { return 2; }
            // Wheels of unequal length show whether rows are counted per wheel: the last row is 33
            // in the first and 4 in the second.
            int numberOfRowsInComponent(ListPicker *, int c) override { return c == 0 ? 34 : 5; }
            QString titleForRow(ListPicker *, int r, int c) override { return QStringLiteral("%1.%2").arg(c).arg(r); }
            void didSelectRow(ListPicker *, int r, int c) override { chosen.append({r, c}); }
        } wheels;
        ListPicker picker;
        picker.resize(320, 216);
        picker.setDataSource(&wheels);
        picker.setDelegate(&wheels);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.numberOfComponents(), 2);
        QCOMPARE(picker.selectedRowInComponent(1), 0);

        // Dragging up by three rows and 5 more leaves the wheel between rows, and it settles on
        // the nearest, row 3. x 80 is in the left of the two wheels.
        UiTestTools::drag(&picker, QPoint(80, 150), QPoint(80, 150 - 3 * ListPicker::kRowHeight - 5));
        QCOMPARE(picker.selectedRowInComponent(0), 3);
        QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, picker.rowCenter(1, 1));
        QCOMPARE(picker.selectedRowInComponent(1), 1);
        QCOMPARE(wheels.chosen, (QList<QPair<int, int>>{{3, 0}, {1, 1}}));
        picker.selectRow(30, 0, false);  // from code: no report
        QCOMPARE(picker.selectedRowInComponent(0), 30);
        QCOMPARE(wheels.chosen.size(), 2);
        // From row 30, twenty more would be row 50; the wheel stops at its last row, 33.
        UiTestTools::drag(&picker, QPoint(80, 50), QPoint(80, 50 - 20 * ListPicker::kRowHeight));  // past the end
        QCOMPARE(picker.selectedRowInComponent(0), 33);
        picker.selectRow(4, 1, false);
        QCOMPARE(picker.selectedRowInComponent(1), 4);
        picker.reloadComponent(1);
        // The wheel still has 5 rows, so the selected row 4 exists after the reload and is kept.
        QCOMPARE(picker.selectedRowInComponent(1), 4);
    }

    void datePickerFollowsTheMonthAndTheRange()
    {
        DatePicker picker;
        picker.setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        picker.setDate(QDate(2024, 1, 31));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy changed(&picker, &DatePicker::dateChanged);
        ListPicker *wheels = picker.wheels();
        // The wheels run year, month, day. The range lies within 2024, so the year wheel has one
        // row.
        QCOMPARE(wheels->numberOfRowsInComponent(0), 1);
        QCOMPARE(wheels->numberOfRowsInComponent(2), 31);

        const QPoint feb = picker.wheels()->mapTo(&picker, wheels->rowCenter(1, 1));
        // Row 1 of wheel 1 is February, as rows count from 0. The 31st is cut to the 29th, the
        // last day in the leap year 2024, and the day wheel shrinks to 29 rows with row 28
        // selected.
        QTest::mouseClick(wheels, Qt::LeftButton, Qt::NoModifier, wheels->mapFrom(&picker, feb));
        QCOMPARE(picker.date(), QDate(2024, 2, 29));  // the 31st does not exist in February
        QCOMPARE(wheels->numberOfRowsInComponent(2), 29);
        QCOMPARE(wheels->selectedRowInComponent(2), 28);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toDate(), QDate(2024, 2, 29));

        picker.setDate(QDate(2030, 5, 5));
        // A date past the range is brought to its last day, and a date set from code is not
        // reported, so the count stays at 1.
        QCOMPARE(picker.date(), QDate(2024, 12, 31));
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
