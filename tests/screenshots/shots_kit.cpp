// Shots of the program's shared widgets: the notice overlay's states, the load-more footer,
// the navigation bar's buttons, labels and buttons, the search bar, the form cells and the
// program's pictures.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "platform/AppContext.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/UIImageViewWithCustomFrame.h"
#include "uikit/UILabelStrikeThrough.h"
#include "uikit/UIMultiFontLabel.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeViewMgr.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
// A stack with the program's bar background around a screen that has the program's back
// button, as every pushed screen of the program looks.
NavigationController *stackWith(ViewController *screen)
{
    // An empty controller serves as the root, so that the screen is a pushed one with something to
    // go back to. The back button gets no target, as no shot in this group taps it. The caller
    // passes the returned stack on to setRoot.
    auto *nav = new NavigationController(new ViewController);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), screen, nullptr, {});
    nav->pushViewController(screen, false);
    return nav;
}

QLabel *plainLabel(QWidget *parent, const QString &text, const QRect &geometry, int size, const QColor &color)
{
    // Plain text keeps Qt from guessing that a caption is rich text. The palette is copied,
    // changed and set back because palette() returns a const reference. The label is owned by its
    // parent.
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(UiStyle::font(size));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    l->setText(text);
    l->setGeometry(geometry);
    return l;
}

// A paged route list: rows of routes in the load-more table.
class RouteRows final : public ViewController, public TableViewDataSource, public UIContentViewMgrDelegate {
public:
    // With NoticeNone the table loads bare. The notice and footer shots both start that way and
    // change the table themselves once it exists.
    RouteRows(int rows, NoticeStatus status) : rows_(rows), status_(status) { setTitle(QStringLiteral("周边游")); }
    int numberOfRowsInSection(TableView *, int) override { return rows_; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // A reused cell still carries the texts of its former row, so both texts are set on each
        // call and not just when a cell is created.
        TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Route"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Subtitle, QStringLiteral("Route"));
        // The day count cycles through 2, 3 and 4 by row, and the price rises by 100 a row: row 0
        // reads 2 days and 399, row 4 reads 3 days and 799.
        cell->textLabel()->setText(QStringLiteral("厦门鼓浪屿、南普陀 %1 日游").arg(indexPath.row % 3 + 2));
        cell->detailTextLabel()->setText(QStringLiteral("¥%1 起 · 厦门旅行社").arg(399 + 100 * indexPath.row));
        return cell;
    }
    // Null until viewDidLoad has run, which is why the shots settle before they touch it.
    UITableViewWithLoadMoreFoot *table = nullptr;

protected:
    void viewDidLoad() override
    {
        // The data source is set before reloadData, which asks it for the rows. A notice goes on
        // last, over the finished table.
        table = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
        table->setRowHeight(60);
        table->setDataSource(this);
        table->reloadData();
        if (status_ != NoticeNone)
            UIContentViewMgr::updateContentViewWith(status_, this, table);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        ViewController::resizeEvent(event);
        // A resize can arrive before the view has loaded, when there is no table yet.
        if (table)
            table->setGeometry(view()->rect());
    }

private:
    int rows_;
    NoticeStatus status_;
};

// Shows one notice over an empty table. Reachability is forced first, so the screen and the notice
// are built under the wanted network state. This state lives in the shared AppContext, so each
// notice shot passes its own value and doesn't rely on what an earlier one left. The notice itself
// waits for the settle, because screen->table is null before the view loads.
void noticeShot(ScreenshotContext &c, NoticeStatus status, const QString &info, const QString &button, bool online)
{
    AppContext::instance().reachability().setForced(online);
    auto *screen = new RouteRows(0, NoticeNone);
    c.setRoot(stackWith(screen));
    c.settle();
    UIContentViewMgr::updateContentViewWith(status, screen, screen->table, info, button);
    c.check(UINoticeViewMgr::findNoticeView(screen->table) != nullptr, QStringLiteral("overlay shown"));
}

// Sets the footer's state by hand and scrolls the table so far that the footer comes into view.
// The caller picks a pastEnd that suits the state, since nothing here derives one from the other.
void footerShot(ScreenshotContext &c, int state, int pastEnd)
{
    auto *screen = new RouteRows(12, NoticeNone);
    c.setRoot(stackWith(screen));
    c.settle();
    UITableViewWithLoadMoreFoot *table = screen->table;
    LoadMoreTableFooterView *footer = table->loadMoreFooterView();
    footer->setState(state);
    // Only the loading state holds room open under the last row; the other two show the footer
    // just by being scrolled past the end.
    if (state == LoadMoreTableFooterView::Loading)
        table->setContentInset(QMargins(0, 0, 0, LoadMoreTableFooterView::kLoadingInset));
    // Content height less table height is the offset at which the last row touches the bottom
    // edge, and pastEnd goes beyond it. With 720 of content in a table 400 high, a pastEnd of 40
    // gives offset 360. Both heights are right only after the settle above.
    table->setContentOffset(QPoint(0, table->contentSize().height() - table->height() + pastEnd));
    c.check(footer->isVisible(), QStringLiteral("footer visible"));
}

// Labels, framed picture and button layouts on one screen.
class KitSampler final : public ViewController {
public:
    KitSampler() { setTitle(QStringLiteral("线路详情")); }

protected:
    void viewDidLoad() override
    {
        QWidget *v = view();
        auto *multi = new UIMultiFontLabel(QRect(15, 12, 290, 24), v);
        multi->setText(QStringLiteral("共找到 35 条线路，最低 399 元起"), UiStyle::font(15), UiStyle::text());
        // Both keywords occur in the text set above, so the two numbers stand out in a larger font
        // and the accent colour.
        multi->setKeyWordTextArray({QStringLiteral("35"), QStringLiteral("399")}, UiStyle::font(17, true),
                                   UiStyle::accent());
        plainLabel(v, QStringLiteral("¥1299"), QRect(15, 44, 60, 20), 17, UiStyle::accent());
        auto *old = new UILabelStrikeThrough(QRect(80, 44, 60, 20), v);
        old->setFont(UiStyle::font(13));
        QPalette grey = old->palette();
        grey.setColor(QPalette::WindowText, UiStyle::oldPrice());
        old->setPalette(grey);
        old->setText(QStringLiteral("¥1599"));
        // The width comes from sizeHint, which depends on font and text, so this has to follow
        // both. It makes the label end where the price ends instead of at the 60 pixels it was
        // created with.
        old->resize(old->sizeHint().width(), 20);
        old->setStrickThrough(true);

        auto *band = new ImageView(Images::named(QStringLiteral("route_detail_imgs_bg")), v);
        band->setGeometry(0, 76, v->width(), 137);
        // The frame is a child of the band, so its position counts from the band: y 10 here is y
        // 86 in the view. On a view 320 wide it starts at x 71, which centres it.
        auto *framed = new UIImageViewWithCustomFrame(QRect((v->width() - 177) / 2, 10, 177, 117),
                                                      Images::named(QStringLiteral("route_detail_img_place")),
                                                      QSize(8, 8), band);
        framed->imageView()->setImage(Images::named(QStringLiteral("ad_xiamen")));
        framed->imageView()->setContentMode(ImageView::ContentMode::AspectFill);

        auto *city = new Button(v);
        city->setGeometry(15, 228, 120, 34);
        city->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green")), 10, 10));
        city->setFont(UiStyle::font(15, true));
        city->setTitle(QStringLiteral("厦门"));
        city->setImage(Images::named(QStringLiteral("selector_arrow_white")));
        // The arrangement of image and text comes last, after font, title and image are all set;
        // the other buttons below keep the same order.
        city->layoutImageRightOfText(2);

        // The two arrays run in parallel and the loop indexes both with i, so an entry added to
        // one needs its partner in the other and a new loop limit.
        const char16_t *sorts[] = {u"默认", u"价格", u"人气"};
        const char *icons[] = {"routelist_header_orderby_default_selected", "routelist_header_orderby_price_normal",
                               "routelist_header_orderby_hot_normal"};
        for (int i = 0; i < 3; ++i) {
            auto *sort = new Button(v);
            // The buttons start at x 150, 206 and 262 with a gap of 2; the last one ends at 316,
            // just inside a view 320 wide.
            sort->setGeometry(150 + i * 56, 228, 54, 34);
            sort->setFont(UiStyle::font(13));
            sort->setTitleColor(UiStyle::text());
            // The background is set for the selected state alone. The first button is the selected
            // one, and its icon is also the selected variant, so the two choices have to change
            // together.
            sort->setBackgroundImage(
                StretchableImage::named(QStringLiteral("routelist_header_btn_bg_selected"), 10, 10, 10, 10),
                Button::State::Selected);
            sort->setTitle(QString::fromUtf16(sorts[i]));
            sort->setImage(Images::named(QLatin1String(icons[i])));
            sort->centerButtonAndImageWithSpacing(4);
            sort->setSelected(i == 0);
        }

        auto *call = new Button(v);
        call->setGeometry(12, 280, 168, 31);
        call->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green2")), 10, 10));
        call->setImage(Images::named(QStringLiteral("telephone_icon")));
        call->setFont(UiStyle::font(15, true));
        call->setTitle(QStringLiteral("电话咨询"));
        call->centerButtonAndImageWithSpacing(6);
        auto *book = new Button(v);
        book->setGeometry(185, 280, 127, 31);
        book->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_orange2")), 10, 10));
        book->setFont(UiStyle::font(15, true));
        book->setTitle(QStringLiteral("在线预定"));

        // The first bar has its own button pictures and a cancel button, while the second has only
        // a background and a placeholder, so both looks appear in one picture.
        auto *searchBar = new CustomSearchBar(QRect(0, 330, v->width(), 44), v);
        searchBar->setBackgroundImage(Images::named(QStringLiteral("searchbar_bg1")), 0);
        searchBar->setBtnsWith(Images::named(QStringLiteral("common_navigationbar_btn_bg")),
                               Images::named(QStringLiteral("common_navigationbar_btn_bg_highlight")));
        searchBar->setPlaceholder(QStringLiteral("输入拼音缩写或城市包含文字"));
        searchBar->setShowsCancelButton(true);

        auto *mainBar = new CustomSearchBar(QRect(0, 380, v->width(), 44), v);
        mainBar->setBackgroundImage(Images::named(QStringLiteral("main_searchbar_bg")), 0);
        mainBar->setPlaceholder(QStringLiteral("点击输入目的地或景点"));
    }
};

// A grouped form with text rows and a picker row.
class FormSampler final : public ViewController, public TableViewDataSource {
public:
    FormSampler() { setTitle(QStringLiteral("联系人信息")); }
    int numberOfSectionsInTableView(TableView *) override { return 2; }
    int numberOfRowsInSection(TableView *, int section) override { return section == 0 ? 3 : 1; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // The cells are fixed members and are not dequeued: section 1 is the picker row, section 0
        // indexes the fields. The three rows reported for section 0 keep that index inside the
        // array. The casts are needed because the conditional operator finds no common type for
        // two different derived pointers.
        GroupedTableViewCell *cell = indexPath.section == 1 ? static_cast<GroupedTableViewCell *>(pick)
                                                            : static_cast<GroupedTableViewCell *>(fields[indexPath.row]);
        cell->prepareForTableView(tableView, indexPath);
        return cell;
    }
    UITableViewPickCell *pick = nullptr;
    TableView *table = nullptr;

protected:
    void viewDidLoad() override
    {
        // Titles and hints pair up by index with the three entries of fields.
        const char16_t *titles[] = {u"联系人", u"手机号", u"邮箱"};
        const char16_t *hints[] = {u"请输入姓名", u"请输入手机号码", u"选填"};
        for (int i = 0; i < 3; ++i) {
            fields[i] = new UITableViewPropertyCell(TableViewCell::Style::Default, QString(), view());
            fields[i]->propertyNameLabel()->setText(QString::fromUtf16(titles[i]));
            fields[i]->propertyValueField()->setPlaceholderText(QString::fromUtf16(hints[i]));
        }
        fields[0]->propertyValueField()->setText(QStringLiteral("游客甲"));
        pick = new UITableViewPickCell(TableViewCell::Style::Default, QString(), view());
        pick->updateTitle(QStringLiteral("性别"), Qt::black);
        pick->updatePickerInfo(QStringLiteral("女"), UiStyle::text());
        pick->setPickerViewAsInputViewWithHeight(216);
        pick->pickerView()->setItems({QStringLiteral("男"), QStringLiteral("女")});
        // The table comes after the cells, since reloadData may ask for them at once and
        // cellForRowAtIndexPath hands out the pointers without a null check.
        table = new TableView(TableView::Style::Grouped, view());
        table->setGeometry(view()->rect());
        table->setDataSource(this);
        table->reloadData();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        ViewController::resizeEvent(event);
        if (table)
            table->setGeometry(view()->rect());
    }

private:
    UITableViewPropertyCell *fields[3] = {};
};

// The program's pictures in tiles with their names, one page of them.
class PictureSheet final : public ViewController {
public:
    // The page counts from 0 and the title from 1, so page 0 is headed 图片 1.
    PictureSheet(int page, int perPage) : page_(page), perPage_(perPage)
    {
        setTitle(QStringLiteral("图片 %1").arg(page + 1));
    }

protected:
    void viewDidLoad() override
    {
        QStringList names;
        // The iterator lists the compiled-in pictures of this one directory, without descending
        // into others. completeBaseName drops only the last suffix, which leaves the name that
        // Images::named is given below.
        for (QDirIterator it(QStringLiteral(":/images")); it.hasNext();)
            names << QFileInfo(it.next()).completeBaseName();
        // A directory iterator promises no order. Sorting keeps each picture on the same page and
        // tile from run to run.
        names.sort();
        // Four tiles of 80 fill a width of 320. A page of 28 has seven rows, which take 392 pixels
        // at height 56 and 448 at height 64 on the taller screens.
        const int columns = 4, tileW = 80, tileH = DeviceProfile::current().screenHeight() > 480 ? 64 : 56;
        // The second condition ends the last page early: page 1 starts at name 28 and stops at 55
        // or at the last name. A page wholly past the end stays empty.
        for (int i = 0; i < perPage_ && page_ * perPage_ + i < names.size(); ++i) {
            const QString &name = names[page_ * perPage_ + i];
            // Tiles fill row by row: i = 5 lands in column 1, row 1, at (80, 56) on the smaller
            // screen.
            const QRect tile((i % columns) * tileW, (i / columns) * tileH, tileW, tileH);
            // A mid-grey backdrop, so that white pictures show too.
            auto *backdrop = new QWidget(view());
            backdrop->setStyleSheet(QStringLiteral("background: #CDD2D9; border-radius: 4px;"));
            // The 15 pixels left free at the bottom hold the caption. In a tile 56 high the
            // backdrop ends at y 40 and the caption covers 42 to 53.
            backdrop->setGeometry(tile.adjusted(3, 3, -3, -15));
            auto *picture = new ImageView(Images::named(name), backdrop);
            picture->setContentMode(ImageView::ContentMode::AspectFit);
            // The picture is measured from the backdrop's own rectangle, so the backdrop must have
            // its geometry first.
            picture->setGeometry(backdrop->rect().adjusted(2, 2, -2, -2));
            auto *caption = plainLabel(view(), name, QRect(tile.left() + 2, tile.bottom() - 13, tileW - 4, 12), 8,
                                       UiStyle::secondaryText());
            caption->setAlignment(Qt::AlignCenter);
        }
    }

private:
    int page_;
    int perPage_;
};
}

WANDELO_SCREENSHOT("kit_notice_error", [](ScreenshotContext &c) { noticeShot(c, NoticeRouteLoadFailed, QString(), QString(), true); });
WANDELO_SCREENSHOT("kit_notice_offline", [](ScreenshotContext &c) { noticeShot(c, NoticeNetworkFailure, QString(), QString(), false); });
WANDELO_SCREENSHOT("kit_notice_empty", [](ScreenshotContext &c) {
    noticeShot(c, NoticeNoRoutes, QString(), QStringLiteral("重试"), true);
});
WANDELO_SCREENSHOT("kit_notice_no_orders", [](ScreenshotContext &c) { noticeShot(c, NoticeNoOrders, QString(), QString(), true); });

// The distances grow from pull to release, 40 and then 80, so that each picture matches the state
// it is given.
WANDELO_SCREENSHOT("kit_load_more_pull", [](ScreenshotContext &c) { footerShot(c, LoadMoreTableFooterView::Normal, 40); });
WANDELO_SCREENSHOT("kit_load_more_release", [](ScreenshotContext &c) {
    footerShot(c, LoadMoreTableFooterView::ReleaseToLoad, 80);
});
WANDELO_SCREENSHOT("kit_load_more_loading", [](ScreenshotContext &c) {
    footerShot(c, LoadMoreTableFooterView::Loading, 60);
});

WANDELO_SCREENSHOT("kit_bar_and_widgets", [](ScreenshotContext &c) {
    auto *screen = new KitSampler;
    NavigationController *nav = stackWith(screen);
    UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(screen, QStringLiteral("筛选"));
    c.setRoot(nav);
});

WANDELO_SCREENSHOT("kit_form_cells", [](ScreenshotContext &c) {
    auto *screen = new FormSampler;
    c.setRoot(stackWith(screen));
    c.settle();
    // Section 1, row 0 is the picker row, and selecting it is what brings the picker up. The
    // settle after it gives the picker time to appear before the check.
    screen->table->selectRowAtIndexPath({1, 0}, false, TableView::ScrollPosition::None);
    c.settle();
    PickerInput *input = screen->pick->inputAccessoryView();
    c.check(input && input->isShown(), QStringLiteral("picker shown"));
});

// Each sheet takes 28 pictures, so these four shots cover 112. A 113th picture would appear on
// none of them until a shot for page 4 is added.
WANDELO_SCREENSHOT("kit_pictures_1", [](ScreenshotContext &c) { c.setRoot(stackWith(new PictureSheet(0, 28))); });
WANDELO_SCREENSHOT("kit_pictures_2", [](ScreenshotContext &c) { c.setRoot(stackWith(new PictureSheet(1, 28))); });
WANDELO_SCREENSHOT("kit_pictures_3", [](ScreenshotContext &c) { c.setRoot(stackWith(new PictureSheet(2, 28))); });
WANDELO_SCREENSHOT("kit_pictures_4", [](ScreenshotContext &c) { c.setRoot(stackWith(new PictureSheet(3, 28))); });
