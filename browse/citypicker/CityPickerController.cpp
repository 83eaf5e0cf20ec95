/*
 * Fills a sectioned table with cities and filters it from a search field above. Section 0 is one
 * GPS row fed by the shared locator; sections from 1 up mirror the group list on show, so section
 * and group numbers differ by one throughout. The full list is read during construction and stays
 * unfiltered, while the list on show is replaced at each change of the search text. A tapped city
 * goes to the delegate and closes the screen, or in destination mode opens a route list on top of
 * it.
 */
#include "browse/citypicker/CityPickerController.h"

#include "browse/citypicker/CityInfoCell.h"
#include "browse/citypicker/CityListHeaderView.h"
#include "browse/citypicker/CityPickerCoverView.h"
#include "browse/citypicker/CityPickerSearch.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/ProgressHUDHelper.h"
#include "model/BusiDataProperty.h"
#include "model/CityTable.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/UINavigationBarCustom.h"

namespace {
const QString kHotGroupTitle = QStringLiteral("热");
}

CityPickerController::CityPickerController(CityTable &, const QString &title, QWidget *parent)
    : ViewController(parent)
{
    navgationbarTitle_ = title.isNull() ? QStringLiteral("选择城市") : title;
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &CityPickerController::back);
    setup();
}

// In this mode the delegate is never called, because didSelectRowAtIndexPath() tests the flag
// before it gets to the delegate.
CityPickerController::CityPickerController(DestinationTripList, QWidget *parent) : ViewController(parent)
{
    bDestinationCityListMode_ = true;
    navgationbarTitle_ = QStringLiteral("当地游");
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("热门"), this, this, &CityPickerController::back);
    setup();
}

CityPickerController::~CityPickerController() = default;

CityPickerDelegate *CityPickerController::delegate() const
{
    return delegate_.get();
}

void CityPickerController::setDelegate(CityPickerDelegate *delegate)
{
    delegate_.reset(delegate);
}

// Runs from the constructors, before the view exists, so the reload at its end finds no table and
// only copies the full lists into those on show. The table reads them once viewDidLoad() has
// connected it.
void CityPickerController::setup()
{
    setObjectName(QStringLiteral("cityPicker"));
    CityTable &table = CityTable::Instance();
    table.loadDataFromDatabase();
    cityListFull_ = table.indexesList();
    cityListIndexTitleFull_.clear();
    for (const CityInfoGroupPtr &group : cityListFull_)
        cityListIndexTitleFull_.append(group->cityInfoGroupTitle);
    cityListResult_.clear();
    cityListIndexTitleResult_.clear();
    reloadDataWithoutKey();
}

void CityPickerController::viewDidLoad()
{
    QWidget *root = view();
    const int width = DeviceProfile::current().screenWidth();

    searchBar_ = new CustomSearchBar(QRect(0, 0, width, 44), root);
    searchBar_->setObjectName(QStringLiteral("citySearchBar"));
    searchBar_->setBtnsWith(Images::named(QStringLiteral("common_navigationbar_btn_bg")),
                            Images::named(QStringLiteral("common_navigationbar_btn_bg_highlight")));
    searchBar_->setBackgroundImage(Images::named(QStringLiteral("searchbar_bg1")), 0);
    searchBar_->setPlaceholder(QStringLiteral("输入拼音缩写或城市包含文字"));
    searchBar_->setDelegate(this);

    cityListView_ = new TableView(TableView::Style::Plain, root);
    cityListView_->setObjectName(QStringLiteral("cityListView"));
    cityListView_->setBackgroundColor(UiStyle::cell());
    cityListView_->setRowHeight(CityInfoCell::kHeight);
    cityListView_->setDelegate(this);
    cityListView_->setDataSource(this);
    layoutViews();

    setTitle(navgationbarTitle_);
}

void CityPickerController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

// Used by viewDidLoad() and by each resize. With a root 480 high the list gets y 44 and height
// 436; a root lower than 44 gives height 0 instead of a negative one.
void CityPickerController::layoutViews()
{
    // A resize can come before the view is loaded. Testing the list alone covers the search bar
    // too, since viewDidLoad() creates the bar first.
    if (!isViewLoaded() || !cityListView_)
        return;
    const QWidget *root = view();
    searchBar_->setGeometry(0, 0, root->width(), 44);
    cityListView_->setGeometry(0, 44, root->width(), std::max(0, root->height() - 44));
    if (coverCtrlView_)
        coverCtrlView_->setGeometry(cityListView_->geometry());
}

// The locate is started before the row is redrawn so that the row can already show the waiting
// text.
void CityPickerController::viewWillAppear(bool)
{
    tryToLocateCurrentCity();
    reloadLocatedCityRow();
}

// The locator is shared, so the picker withdraws only if it is still the registered delegate;
// another screen that has registered since then keeps its place.
void CityPickerController::viewWillDisappear(bool)
{
    if (LocateCityTool::Instance().delegate() == this)
        LocateCityTool::Instance().setDelegate(nullptr);
}

void CityPickerController::back()
{
    NavigationController *nav = navigationController();
    if (!nav || nav->viewControllers().size() <= 1)
        dismissViewControllerAnimated(true);
    else
        nav->popViewControllerAnimated(true);
}

void CityPickerController::close()
{
    NavigationController *nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2)
        dismissViewControllerAnimated(true);
    else
        nav->popViewControllerAnimated(true);
}

// Returns false without starting the locator when location services are off. The delegate is set
// before the start so that even an answer given during that call reaches the picker.
bool CityPickerController::tryToLocateCurrentCity()
{
    if (!LocateCityTool::locationServicesEnabled())
        return false;
    LocateCityTool::Instance().setDelegate(this);
    return LocateCityTool::Instance().startUpdatingLocation();
}

QString CityPickerController::locatedCityText()
{
    const LocateCityTool &tool = LocateCityTool::Instance();
    if (const CityInfoPtr city = tool.locatedCity())
        return city->cityName;
    if (tool.isLocating())
        return QStringLiteral("正在定位...");
    return QStringLiteral("无法定位当前城市，请检查设置");
}

void CityPickerController::reloadLocatedCityRow()
{
    if (cityListView_)
        cityListView_->reloadSections({0});
}

void CityPickerController::locateCityUpdatedWith(const CityInfoPtr &) { reloadLocatedCityRow(); }

void CityPickerController::locateCityFailed(const Error &error)
{
    ProgressHUDHelper::hideHUD();
    QString text = error.text();
    if (text.isEmpty())
        text = QStringLiteral("定位当前城市失败");
    // Access denied by the user: the GPS row says enough.
    if (error.code != 1)
        ProgressHUDHelper::showNotice(text, 1.5);
    reloadLocatedCityRow();
}

void CityPickerController::reloadDataWithoutKey()
{
    cityListResult_ = cityListFull_;
    cityListIndexTitleResult_ = cityListIndexTitleFull_;
    if (cityListView_)
        cityListView_->reloadData();
}

// Searches the full list, not the last result, so deleting a character can bring cities back. The
// titles are rebuilt from the result because it may have fewer groups, and the index must match it
// entry by entry.
void CityPickerController::reloadDataWithKey(const QString &key)
{
    cityListResult_ = CityPickerSearch::groupsMatching(cityListFull_, key);
    cityListIndexTitleResult_.clear();
    for (const CityInfoGroupPtr &group : cityListResult_)
        cityListIndexTitleResult_.append(group->cityInfoGroupTitle);
    if (cityListView_)
        cityListView_->reloadData();
}

// The route list gets a new CityInfo carrying just the name and zone id of the chosen one, and a
// search set to the local-tour route type. Without a navigation controller the event is still
// recorded but no screen opens.
void CityPickerController::destinationCitySelected(const CityInfoPtr &city)
{
    if (!city)
        return;
    auto destination = std::make_shared<CityInfo>(city->cityName, city->zoneID, 0, 0);
    Analytics::Instance().event(QStringLiteral("hot_dest_city"), destination->cityName);
    WandeloSearchInfo searchInfo(destination);
    searchInfo.routeTypeProperty = BusiDataProperty(QStringLiteral("当地游"), QStringLiteral("bendi"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, false), true);
}

void CityPickerController::coverViewPressed()
{
    if (searchBar_)
        searchBar_->resignFirstResponder();
}

// Maps a table section to its group: with 5 groups, section 1 is group 0 and section 5 is group 4,
// while 0 and 6 give null. Callers must test for null.
CityInfoGroupPtr CityPickerController::groupOfSection(int section) const
{
    if (section < 1 || section > cityListResult_.size())
        return nullptr;
    return cityListResult_.at(section - 1);
}

int CityPickerController::numberOfSectionsInTableView(TableView *) { return 1 + int(cityListResult_.size()); }

int CityPickerController::numberOfRowsInSection(TableView *, int section)
{
    if (section == 0)
        return 1;
    const CityInfoGroupPtr group = groupOfSection(section);
    return group ? int(group->cityList.size()) : 0;
}

TableViewCell *CityPickerController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<CityInfoCell *>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(CityInfoCell::kReuseIdentifier)));
    if (!cell)
        cell = new CityInfoCell;
    if (indexPath.section == 0) {
        cell->setCityName(locatedCityText());
    } else {
        const CityInfoGroupPtr group = groupOfSection(indexPath.section);
        // A row past the end gives a null city, and the empty name then replaces what a reused
        // cell showed before.
        const CityInfoPtr city = group ? group->cityList.value(indexPath.row) : nullptr;
        cell->setCityName(city ? city->cityName : QString());
    }
    return cell;
}

QStringList CityPickerController::sectionIndexTitlesForTableView(TableView *) { return cityListIndexTitleResult_; }

// The GPS section has no index title, so index 0, the first group, leads to section 1.
int CityPickerController::sectionForSectionIndexTitle(TableView *, const QString &, int index) { return index + 1; }

std::optional<int> CityPickerController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return CityInfoCell::kHeight;
}

std::optional<int> CityPickerController::heightForHeaderInSection(TableView *, int) { return CityListHeaderView::kHeight; }

QWidget *CityPickerController::viewForHeaderInSection(TableView *, int section)
{
    QString title;
    if (section == 0) {
        title = QStringLiteral("GPS定位");
    } else if (const CityInfoGroupPtr group = groupOfSection(section)) {
        // The letter index keeps the short title of the hot group; only the header spells it out.
        title = group->cityInfoGroupTitle == kHotGroupTitle ? QStringLiteral("热门城市") : group->cityInfoGroupTitle;
    }
    return new CityListHeaderView(title);
}

void CityPickerController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        tableView->deselectRowAtIndexPath(indexPath, false);
        const CityInfoPtr located = LocateCityTool::Instance().locatedCity();
        // Without a located city a tap on the GPS row is a retry, and the picker stays open.
        if (!located) {
            tryToLocateCurrentCity();
            reloadLocatedCityRow();
            return;
        }
        if (bDestinationCityListMode_)
            return;
        if (CityPickerDelegate *d = delegate())
            d->CityPickerDidSelected(located);
        close();
        return;
    }
    const CityInfoGroupPtr group = groupOfSection(indexPath.section);
    if (!group || indexPath.row < 0 || indexPath.row >= group->cityList.size())
        return;
    const CityInfoPtr city = group->cityList.at(indexPath.row);
    if (bDestinationCityListMode_) {
        destinationCitySelected(city);
        // The picker stays under the route list, so the row must not still be selected when the
        // user comes back.
        tableView->deselectRowAtIndexPath(indexPath, true);
        return;
    }
    if (CityPickerDelegate *d = delegate())
        d->CityPickerDidSelected(city);
    close();
}

bool CityPickerController::searchBarShouldBeginEditing(SearchBar *)
{
    QWidget *root = view();
    // The cover is made at the first edit and then reused, so its signal is connected once per
    // cover and one touch ends the editing once.
    if (!coverCtrlView_) {
        coverCtrlView_ = new CityPickerCoverView(root);
        connect(coverCtrlView_, &CityPickerCoverView::touchedDown, this, &CityPickerController::coverViewPressed);
    }
    // Over the list only: the search field and its clear button stay within reach.
    coverCtrlView_->setGeometry(cityListView_->geometry());
    coverCtrlView_->raise();
    coverCtrlView_->show();
    return true;
}

// Hides the cover instead of deleting it: the cover's own release handler may still be running
// when the editing ends.
bool CityPickerController::searchBarShouldEndEditing(SearchBar *)
{
    if (coverCtrlView_)
        coverCtrlView_->hide();
    return true;
}

// Emptying the field restores all groups, including the hot group that a search leaves out.
void CityPickerController::textDidChange(SearchBar *, const QString &searchText)
{
    if (searchText.isEmpty())
        reloadDataWithoutKey();
    else
        reloadDataWithKey(searchText);
}

void CityPickerController::searchBarSearchButtonClicked(SearchBar *) { coverViewPressed(); }
