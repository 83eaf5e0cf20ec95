/*
 * Builds the form of two fixed table cells, a region picker and a keyword field, and turns it into
 * a zone and a keyword for TravelAgencyListViewController. The constructor settles the starting
 * region from the city table before the view is built, because loadView fills the picker from it.
 * selectAdminCity_ and selectCity_ are the state shared by the picker callbacks, the text in the
 * picker cell and search(). A null selectCity_ means the whole region, which the second wheel
 * shows as its blank first row.
 */
#include "browse/agencies/TravelAgencySearchViewController.h"

#include "browse/agencies/TravelAgencyListViewController.h"
#include "model/CityTable.h"
#include "platform/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/GroupedTableViewCell.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPickCell.h"

#include <QLineEdit>
#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("t_agency_main");
constexpr int kPickLeftMargin = 30;
constexpr int kPickTitleWidth = 70;
constexpr int kFooterHeight = 60;
constexpr int kButtonTop = 20;
constexpr int kButtonHeight = 40;
constexpr int kBottomGap = 44;
constexpr int kFieldHeight = 28;

}

TravelAgencySearchViewController::TravelAgencySearchViewController(const CityInfoPtr &city, QWidget *parent)
    : ViewController(parent)
{
    setPageName(kPageName);
    setupWithSelectCity(city);
}

TravelAgencySearchViewController::~TravelAgencySearchViewController() = default;

// selectCity_ stays null on every path here, so even a rank 1 city opens the form on its whole
// region. If no row matches a rank 1 city, or city is null, selectAdminCity_ stays null too and
// the picker cell shows no text.
void TravelAgencySearchViewController::setupWithSelectCity(const CityInfoPtr &city)
{
    // Only a capacity hint: further rank 0 rows are still appended.
    adminCityArray_.reserve(34);
    const QList<CityInfoPtr> &table = CityTable::Instance().cityInfoTable();
    for (const CityInfoPtr &row : table)
        if (row && row->rank == 0)
            adminCityArray_.append(row);
    // A rank 1 city points to its region through administrativeZoneID, so the search runs over the
    // whole table for the row with that zoneID.
    if (city && city->rank == 1) {
        for (const CityInfoPtr &row : table)
            if (row && row->zoneID == city->administrativeZoneID) {
                selectAdminCity_ = row;
                break;
            }
    } else if (city && city->rank == 0) {
        // The departure city may be a copy: take the table's row, which knows its cities.
        for (const CityInfoPtr &row : adminCityArray_)
            if (row->zoneID == city->zoneID) {
                selectAdminCity_ = row;
                break;
            }
        // A region the table doesn't have is still kept for searching. It has no row on the first
        // wheel, so bringWheelsToSelection leaves the wheels alone.
        if (!selectAdminCity_)
            selectAdminCity_ = city;
    }
    // Must come last: loadView reads adminCityArray_ and selectAdminCity_ when it loads the picker
    // and writes the selection.
    view();
}

void TravelAgencySearchViewController::loadView()
{
    ViewController::loadView();
    PatternBackground::fill(this);
    setTitle(QStringLiteral("旅行社大全"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });

    // The two cells and the footer are members created once and handed out again by the table
    // callbacks, so the typed keyword and the wheel positions outlive a table reload.
    cityPickerCell_ = new UITableViewPickCell(TableViewCell::Style::Default, kPickLeftMargin, kPickTitleWidth, this);
    cityPickerCell_->setObjectName(QStringLiteral("cityPickerCell"));
    cityPickerCell_->hide();
    cityPickerCell_->updateTitle(QStringLiteral("选择区域"), UiStyle::hintText());
    cityPickerCell_->setPickerViewAsInputViewWithHeight(kPickerHeight);
    cityPickerCell_->pickerView()->setDataSource(this);
    cityPickerCell_->pickerView()->setDelegate(this);
    cityPickerCell_->pickerView()->reloadAllComponents();
    showSelection();
    bringWheelsToSelection();

    keywordCell_ = new GroupedTableViewCell(TableViewCell::Style::Default, QString(), this);
    keywordCell_->setObjectName(QStringLiteral("keywordCell"));
    keywordCell_->hide();
    keywordCell_->setSelectionStyle(TableViewCell::SelectionStyle::None);
    keywordCell_->setAccessoryType(TableViewCell::AccessoryType::None);
    keywordCell_->setIndentationLevel(2);
    keywordCell_->setBackgroundColor(Qt::white);
    keywordEdit_ = new QLineEdit(keywordCell_->contentView());
    keywordEdit_->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit_->setFrame(false);
    keywordEdit_->setTextMargins(10, 0, 0, 0);
    keywordEdit_->setClearButtonEnabled(true);
    keywordEdit_->setPlaceholderText(QStringLiteral("旅行社关键字"));
    keywordEdit_->setFont(UiStyle::font(UiStyle::kBodySize));
    keywordEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #222222; }"));
    // The return key and the button below share search(), so both follow the same path.
    connect(keywordEdit_, &QLineEdit::returnPressed, this, &TravelAgencySearchViewController::search);

    footer_ = new QWidget(this);
    footer_->hide();
    footer_->resize(DeviceProfile::current().screenWidth(), kFooterHeight);
    searchButton_ = new Button(footer_);
    searchButton_->setObjectName(QStringLiteral("searchButton"));
    searchButton_->setTitle(QStringLiteral("搜索"));
    searchButton_->setTitleColor(Qt::white);
    searchButton_->setFont(UiStyle::font(UiStyle::kTitleSize, true));
    searchButton_->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green")), 10, 10));
    searchButton_->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green_highlight")), 10, 10),
        Button::State::Highlighted);
    connect(searchButton_, &Button::clicked, this, &TravelAgencySearchViewController::search);

    // The table comes last because its data source and delegate callbacks return the cells and the
    // footer built above.
    searchView_ = new TableView(TableView::Style::Grouped, this);
    searchView_->setObjectName(QStringLiteral("searchView"));
    auto *background = new QWidget;
    PatternBackground::fill(background);
    searchView_->setBackgroundView(background);
    searchView_->setDataSource(this);
    searchView_->setDelegate(this);
    searchView_->show();
}

// The pointer checks cover a resize that arrives before loadView has made the widgets.
void TravelAgencySearchViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    const int width = event->size().width();
    if (searchView_)
        searchView_->setGeometry(0, 0, width, std::max(0, event->size().height() - kBottomGap));
    if (keywordEdit_) {
        // Centres the field in the row: a content view 44 high gives (44 - 28) / 2 = 8 as its top.
        // With a width of 320 the field runs from 20 to 290.
        keywordEdit_->setGeometry(20, std::max(0, (keywordCell_->contentView()->height() - kFieldHeight) / 2), width - 50,
                                  kFieldHeight);
        footer_->resize(width, kFooterHeight);
        // The button's top of 20 and height of 40 add up to kFooterHeight, so changing one of them
        // means changing the footer too.
        searchButton_->setGeometry(10, kButtonTop, width - 20, kButtonHeight);
    }
}

void TravelAgencySearchViewController::showSelection()
{
    QString text;
    if (selectAdminCity_) {
        text = selectAdminCity_->cityName;
        if (selectCity_)
            text = QStringLiteral("%1 %2").arg(selectAdminCity_->cityName, selectCity_->cityName);
    }
    cityPickerCell_->updatePickerInfo(text, UiStyle::text());
}

// Matches the wheels to the stored selection without changing it. A region missing from
// adminCityArray_ leaves them where they are.
void TravelAgencySearchViewController::bringWheelsToSelection()
{
    ListPicker *picker = cityPickerCell_->pickerView();
    const int adminRow = int(adminCityArray_.indexOf(selectAdminCity_));
    if (adminRow < 0)
        return;
    // Row 0 is the blank row, so the city at index 2 sits on row 3. A city that isn't found gives
    // -1 + 1 = 0, the blank row.
    const int cityRow = selectCity_ ? int(selectAdminCity_->subCitys.indexOf(selectCity_)) + 1 : 0;
    if (picker->selectedRowInComponent(0) == adminRow && picker->selectedRowInComponent(1) == cityRow)
        return;
    // The second wheel's rows depend on the region, so it is reloaded before its row is selected.
    picker->selectRow(adminRow, 0, true);
    picker->reloadComponent(1);
    picker->selectRow(cityRow, 1, false);
}

void TravelAgencySearchViewController::search()
{
    // The narrower choice wins: a chosen city replaces its region as the zone of the search.
    const CityInfoPtr city = selectCity_ ? selectCity_ : selectAdminCity_;
    const QString keyword = keywordEdit_->text();
    // The typed keyword stays out of the analytics record.
    if (!keyword.isEmpty())
        Analytics::Instance().event(QStringLiteral("t_agency_search_key"));
    cityPickerCell_->done();
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new TravelAgencyListViewController(city, keyword), true);
}

// Form table.

int TravelAgencySearchViewController::numberOfSectionsInTableView(TableView *) { return 2; }

int TravelAgencySearchViewController::numberOfRowsInSection(TableView *, int) { return 1; }

TableViewCell *TravelAgencySearchViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Both branches of the conditional need one pointer type, hence the cast to the base cell.
    GroupedTableViewCell *cell = indexPath.section == 0 ? static_cast<GroupedTableViewCell *>(cityPickerCell_) : keywordCell_;
    cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> TravelAgencySearchViewController::heightForFooterInSection(TableView *, int section)
{
    return section == 1 ? kFooterHeight : 0;
}

QWidget *TravelAgencySearchViewController::viewForFooterInSection(TableView *, int section)
{
    return section == 1 ? footer_ : nullptr;
}

void TravelAgencySearchViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section == 0)
        keywordEdit_->clearFocus();
}

// Picker.

int TravelAgencySearchViewController::numberOfComponentsInPicker(ListPicker *) { return 2; }

int TravelAgencySearchViewController::numberOfRowsInComponent(ListPicker *, int component)
{
    if (component == 0)
        return int(adminCityArray_.size());
    // One more than the number of cities, for the blank row: 11 cities give 12 rows. Without a
    // region only the blank row is left.
    return selectAdminCity_ ? int(selectAdminCity_->subCitys.size()) + 1 : 1;
}

QString TravelAgencySearchViewController::titleForRow(ListPicker *, int row, int component)
{
    if (component == 0)
        return row >= 0 && row < adminCityArray_.size() ? adminCityArray_.at(row)->cityName : QString();
    // Row 0 and rows past the last city get an empty title; row 3 reads subCitys at index 2.
    if (row <= 0 || !selectAdminCity_ || row > selectAdminCity_->subCitys.size())
        return QString();
    return selectAdminCity_->subCitys.at(row - 1)->cityName;
}

void TravelAgencySearchViewController::didSelectRow(ListPicker *picker, int row, int component)
{
    if (component == 0) {
        // Stopping on the region already selected returns early, which keeps the chosen city.
        // Going on would clear it.
        if (row < 0 || row >= adminCityArray_.size() || adminCityArray_.at(row) == selectAdminCity_)
            return;
        selectAdminCity_ = adminCityArray_.at(row);
        // The old city belongs to the previous region, so it is dropped before showSelection
        // writes the text. selectAdminCity_ is already the new one when the second wheel reloads,
        // since the row count and titles come from it.
        selectCity_.reset();
        showSelection();
        picker->reloadComponent(1);
        picker->selectRow(0, 1, false);
        return;
    }
    if (!selectAdminCity_)
        return;
    // The blank row goes back to the whole region.
    if (row <= 0 || row > selectAdminCity_->subCitys.size())
        selectCity_.reset();
    else
        selectCity_ = selectAdminCity_->subCitys.at(row - 1);
    showSelection();
}
