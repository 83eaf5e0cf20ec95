// Shots of the platform's own widgets: the navigation stack, tables, the switch, the folding
// table and the pickers.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/FoldingTableView.h"
#include "platform/ui/FoldingTableViewDelegate.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TwoStateSwitch.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Builds small screens from the platform's widgets and registers, under a name each, the functions
// that put them on show. Such a function creates a screen, wraps it in a navigation controller and
// hands it to setRoot(); some then push, present or open something and check the resulting state.
// Screens create their widgets in viewDidLoad(), so members such as the picker input are null
// until the screen has been loaded, and the functions reach for them only after setRoot(). Texts,
// cities and dates are fixed, which keeps the content of a shot the same from run to run.
QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, int size = UiStyle::kBodySize)
{
    auto *l = new QLabel(parent);
    // Set before the text, so that a string that looks like markup is shown literally instead of
    // being detected as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(UiStyle::font(size));
    l->setWordWrap(true);
    l->setGeometry(geometry);
    return l;
}

// A screen with a title and a few lines of text.
class TextScreen final : public ViewController {
public:
    TextScreen(const QString &title, const QString &text) : text_(text) { setTitle(title); }

protected:
    // The constructor can only store the text, since the label needs the view as its parent. The
    // label ends at y = 135, which leaves the space below free for widgets that a shot adds.
    void viewDidLoad() override { label(view(), text_, QRect(15, 15, 290, 120)); }

private:
    QString text_;
};

QPushButton *barButton(const QString &text)
{
    // Created without a parent; the caller passes it on as a bar item.
    auto *b = new QPushButton(text);
    b->setFont(UiStyle::font(UiStyle::kSecondarySize, true));
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid "
                                    "rgba(255,255,255,150); border-radius: 4px; }"));
    b->resize(54, 30);
    return b;
}

// Cities in lettered sections with an index, as the city picker shows them.
class Cities final : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    Cities() { setTitle(QStringLiteral("选择出发城市")); }
    int numberOfSectionsInTableView(TableView *) override { return int(groups_.size()); }
    // Sections and rows are plain positions in groups_, so the counts, headers and cell texts all
    // follow from that one table.
    int numberOfRowsInSection(TableView *, int s) override { return int(groups_[s].second.size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *t, const IndexPath &p) override
    {
        // A cell that scrolled out of sight may come back here with its old text, so the text is
        // set below for reused and new cells alike. Both calls must use the same identifier, or no
        // cell would be found for reuse.
        TableViewCell *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("CityInfoCell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("CityInfoCell"));
        cell->textLabel()->setText(groups_[p.section].second.at(p.row));
        return cell;
    }
    QString titleForHeaderInSection(TableView *, int s) override { return groups_[s].first; }
    QStringList sectionIndexTitlesForTableView(TableView *) override
    {
        // This list is written by hand and not derived from groups_: it has eight titles for six
        // groups, and the first six stand in the same order as the groups. A change to the groups
        // has to be carried over here.
        return {QStringLiteral("热"), "A", "B", "C", "D", "F", "G", "H"};
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 40; }

protected:
    void viewDidLoad() override
    {
        auto *table = new TableView(TableView::Style::Plain, view());
        table->setGeometry(view()->rect());
        table->setDataSource(this);
        table->setDelegate(this);
        // Section 1 is "A", so the shot starts past the popular cities. The data source must be
        // set by now, since the sections come from it.
        table->scrollToSection(1, false);
        table_ = table;
    }
    void resizeEvent(QResizeEvent *e) override
    {
        ViewController::resizeEvent(e);
        // A resize can arrive before viewDidLoad() has created the table.
        if (table_)
            table_->setGeometry(rect());
    }

private:
    TableView *table_ = nullptr;
    // Each pair holds a header and its cities: section 2, row 3 is 蚌埠. 北京 may stand in two groups
    // because rows are found by position and not by name.
    QList<QPair<QString, QStringList>> groups_ = {
        {QStringLiteral("热门城市"), {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州")}},
        {QStringLiteral("A"), {QStringLiteral("安庆"), QStringLiteral("安阳"), QStringLiteral("鞍山")}},
        {QStringLiteral("B"), {QStringLiteral("北京"), QStringLiteral("保定"), QStringLiteral("包头"), QStringLiteral("蚌埠")}},
        {QStringLiteral("C"), {QStringLiteral("成都"), QStringLiteral("重庆"), QStringLiteral("长沙"), QStringLiteral("常州")}},
        {QStringLiteral("D"), {QStringLiteral("大连"), QStringLiteral("东莞")}},
        {QStringLiteral("F"), {QStringLiteral("福州"), QStringLiteral("佛山")}},
    };
};

// Theme categories in a folding table with the second one open.
class Categories final : public ViewController, public TableViewDataSource, public TableViewDelegate,
                         public FoldingTableViewDelegate {
public:
    Categories() { setTitle(QStringLiteral("主题游")); }
    // Public so that the shot can ask whether the folder is open; null until viewDidLoad() has
    // run.
    FoldingTableView *table = nullptr;
    // Matches the five titles in cellForRowAtIndexPath(); the two must change together.
    int numberOfRowsInSection(TableView *, int) override { return 5; }
    TableViewCell *cellForRowAtIndexPath(TableView *t, const IndexPath &p) override
    {
        TableViewCell *cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("cate_cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Subtitle, QStringLiteral("cate_cell"));
        static const QStringList titles = {QStringLiteral("海岛度假"), QStringLiteral("古镇风情"), QStringLiteral("亲子游"),
                                           QStringLiteral("摄影之旅"), QStringLiteral("户外探险")};
        // value() gives an empty string for a row past the end of the list, where at() would
        // assert.
        cell->textLabel()->setText(titles.value(p.row));
        cell->detailTextLabel()->setText(QStringLiteral("三亚/厦门/青岛/北海"));
        return cell;
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 85; }
    std::optional<int> pointerXForFolderAtIndexPath(FoldingTableView *, const IndexPath &) override { return 40; }

protected:
    void viewDidLoad() override
    {
        table = new FoldingTableView(view());
        table->setGeometry(view()->rect());
        table->setDataSource(this);
        table->setDelegate(this);
        // The folding delegate is set separately from the ordinary one, though this object serves
        // as both.
        table->setFoldingDelegate(this);
        table->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    }
    void viewDidAppear(bool) override
    {
        // If the screen appears again with its folder open, a second panel must not be built.
        if (table->isFolderOpen())
            return;
        auto *panel = new QWidget;
        // Six names at four to a row make two rows of 93 pixels, and 19 more are left below: 205
        // in all. The height is fixed, so a ninth name would need a third row here.
        panel->resize(320, 2 * 93 + 19);
        const QStringList names = {QStringLiteral("江南水乡"), QStringLiteral("西北古城"), QStringLiteral("云南"),
                                   QStringLiteral("徽州"), QStringLiteral("湘西"), QStringLiteral("川西")};
        for (int i = 0; i < names.size(); ++i) {
            auto *tile = new QWidget(panel);
            // Columns are 80 wide, so a 56-pixel tile is centred by an offset of 12. For i = 5 the
            // column is 1 and the row is 1: the tile sits at (92, 108) and its caption at (80,
            // 166), ending at 182 within the panel's 205.
            tile->setGeometry(80 * (i % 4) + 12, 93 * (i / 4) + 15, 56, 56);
            // A plain child widget does not paint its own background, so without this the palette
            // colour set below would not show.
            tile->setAutoFillBackground(true);
            QPalette pal = tile->palette();
            pal.setColor(QPalette::Window, UiStyle::placeholder());
            tile->setPalette(pal);
            QLabel *l = label(panel, names[i], QRect(80 * (i % 4), 93 * (i / 4) + 73, 80, 16), UiStyle::kSmallSize);
            l->setAlignment(Qt::AlignCenter);
            QPalette lp = l->palette();
            lp.setColor(QPalette::WindowText, Qt::white);
            l->setPalette(lp);
        }
        // The panel is sized and filled before it is handed over. {0, 1} is section 0, row 1, that
        // is 古镇风情.
        table->openFolderAtIndexPath({0, 1}, panel, false);
    }
    void resizeEvent(QResizeEvent *e) override
    {
        ViewController::resizeEvent(e);
        if (table)
            table->setGeometry(rect());
    }
};

// A form with a field whose input is a picker.
class PickerForm final : public ViewController {
public:
    explicit PickerForm(bool date) : date_(date) { setTitle(date ? QStringLiteral("预订线路") : QStringLiteral("个人资料")); }
    QLineEdit *field = nullptr;
    // Null until viewDidLoad() has run, so a shot must call setRoot() before it uses this.
    PickerInput *input = nullptr;

protected:
    void viewDidLoad() override
    {
        label(view(), date_ ? QStringLiteral("出发日期") : QStringLiteral("性别"), QRect(20, 20, 70, 40));
        field = new QLineEdit(view());
        field->setGeometry(100, 25, 200, 30);
        // The field's text and the picker's value are set independently; the date here has to stay
        // equal to the one given to the DatePicker below.
        field->setText(date_ ? QStringLiteral("2024-05-01") : QStringLiteral("保密"));
        QWidget *picker;
        if (date_) {
            auto *dp = new DatePicker;
            dp->setDate(QDate(2024, 5, 1));
            picker = dp;
        } else {
            auto *lp = new ListPicker;
            lp->setItems({QStringLiteral("保密"), QStringLiteral("男"), QStringLiteral("女")});
            lp->resize(320, 162);
            picker = lp;
        }
        // Ties the picker to the field, so both must exist by now.
        input = new PickerInput(picker, field);
        input->addToolbarButton(QStringLiteral("取消"), PickerInput::Side::Left);
    }

private:
    bool date_;
};

// The new controller has no parent here; callers pass it to setRoot() or present it on another
// screen.
NavigationController *wrap(ViewController *root)
{
    return new NavigationController(root);
}
}

WANDELO_SCREENSHOT("nav_push", [](ScreenshotContext &c) {
    auto *nav = wrap(new TextScreen(QStringLiteral("Pelm旅游"), QStringLiteral("首页")));
    c.setRoot(nav);
    auto *list = new TextScreen(QStringLiteral("国内游"), QStringLiteral("推入的第二个页面：导航栏显示标题、返回按钮和右侧按钮。"));
    // Set before the push, so that the bar has its button when the screen comes in.
    list->navigationItem().setRightBarItem(barButton(QStringLiteral("筛选")));
    nav->pushViewController(list, true);
    // Lets the push come to rest before the stack is counted: the root and the pushed screen make
    // two.
    c.settle();
    c.check(nav->viewControllers().size() == 2, QStringLiteral("two screens on the stack"));
});

WANDELO_SCREENSHOT("nav_modal", [](ScreenshotContext &c) {
    auto *nav = wrap(new TextScreen(QStringLiteral("线路详情"), QStringLiteral("下面的页面")));
    c.setRoot(nav);
    auto *modal = wrap(new TextScreen(QStringLiteral("登录"), QStringLiteral("模态显示的导航栈，覆盖整个窗口。")));
    nav->topViewController()->presentViewController(modal, true);
    c.settle();
    // The modal was presented through the top screen, yet it is the navigation controller that is
    // asked for it, so this also checks that the stack reports what its top screen presents.
    c.check(nav->presentedViewController() == modal, QStringLiteral("the modal is shown"));
});

WANDELO_SCREENSHOT("table_grouped", [](ScreenshotContext &c) {
    auto *settings = new StaticTableViewController;
    settings->setTitle(QStringLiteral("设置"));
    const int first = settings->addSection();
    StaticTableRow count;
    count.title = QStringLiteral("线路列表每次加载条数");
    auto *countSwitch = new TwoStateSwitch(QStringLiteral("20"), QStringLiteral("10"));
    count.accessoryView = countSwitch;
    // A row that carries a switch is not selectable itself; the cache row, with its arrow and no
    // switch, keeps the default.
    count.selectable = false;
    settings->addRow(first, count);
    StaticTableRow saving;
    saving.title = QStringLiteral("省流量模式");
    saving.accessoryView = new TwoStateSwitch;
    saving.selectable = false;
    settings->addRow(first, saving);
    StaticTableRow cache;
    cache.title = QStringLiteral("清除图片缓存");
    cache.accessory = TableViewCell::AccessoryType::DisclosureIndicator;
    settings->addRow(first, cache);
    const int second = settings->addSection(QStringLiteral("分享绑定"));
    StaticTableRow weibo;
    weibo.title = QStringLiteral("新浪微博");
    auto *bind = new TwoStateSwitch(QStringLiteral("已绑定"), QStringLiteral("未绑定"));
    bind->resize(94, 27);
    weibo.accessoryView = bind;
    weibo.selectable = false;
    settings->addRow(second, weibo);
    // The row holds a pointer to this same switch, so its state can still be changed after
    // addRow().
    countSwitch->setOn(true);
    c.setRoot(wrap(settings));
});

WANDELO_SCREENSHOT("table_plain_index", [](ScreenshotContext &c) { c.setRoot(wrap(new Cities)); });

WANDELO_SCREENSHOT("switch", [](ScreenshotContext &c) {
    auto *screen = new TextScreen(QStringLiteral("开关"), QString());
    c.setRoot(wrap(screen));
    // Two pairs of captions and one empty pair, which shows the switch when it is given no text.
    const QList<QPair<QString, QString>> texts = {{QStringLiteral("20"), QStringLiteral("10")},
                                                  {QStringLiteral("已绑定"), QStringLiteral("未绑定")},
                                                  {QString(), QString()}};
    int y = 150;
    for (const auto &t : texts) {
        for (bool on : {false, true}) {
            auto *sw = new TwoStateSwitch(t.first, t.second, screen->view());
            sw->resize(94, 27);
            // Off stands on the left and on at the right: 40 + 94 = 134 leaves a gap before 190.
            // The rows fall at y = 150, 200 and 250.
            sw->move(on ? 190 : 40, y);
            sw->setOn(on);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            sw->show();
        }
        y += 50;
    }
});

WANDELO_SCREENSHOT("progress_overlay", [](ScreenshotContext &c) {
    auto *screen = new TextScreen(QStringLiteral("加载"), QString());
    c.setRoot(wrap(screen));
    ProgressHUD *hud = ProgressHUD::showHUDAddedTo(screen->view(), false, QStringLiteral("正在加载..."));
    c.settle();
    c.check(hud->isVisible(), QStringLiteral("the overlay shows"));
});

WANDELO_SCREENSHOT("folding_open", [](ScreenshotContext &c) {
    auto *screen = new Categories;
    c.setRoot(wrap(screen));
    // The folder is opened from viewDidAppear(), so the screen has to settle before its state is
    // asked.
    c.settle();
    c.check(screen->table->isFolderOpen(), QStringLiteral("the folder is open"));
});

WANDELO_SCREENSHOT("picker_open", [](ScreenshotContext &c) {
    auto *form = new PickerForm(false);
    c.setRoot(wrap(form));
    // The input is created in viewDidLoad(), hence only after setRoot() has put the form on show.
    form->input->showInput(false);
    c.check(form->input->isShown(), QStringLiteral("the picker is shown"));
});

WANDELO_SCREENSHOT("date_picker_open", [](ScreenshotContext &c) {
    auto *form = new PickerForm(true);
    c.setRoot(wrap(form));
    // Opens the picker through the form's input, as a list picker is opened, but here it holds a
    // DatePicker set to 1 May 2024.
    form->input->showInput(false);
    c.check(form->input->isShown(), QStringLiteral("the date picker is shown"));
});
