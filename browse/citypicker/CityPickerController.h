#pragma once
#include "browse/citypicker/CityPickerDelegate.h"
#include "core/LocateCityTool.h"
#include "model/CityInfoGroup.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/SearchBarDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CityPickerCoverView;
class CityTable;
class CustomSearchBar;
class TableView;

// The screen on which the user chooses a city: the located city first, then the hot cities,
// then every city under the initial of its pinyin, with a letter index and a search field
// that filters by pinyin or name while the user types. In its normal mode the chosen city goes
// to the delegate and the picker closes; in its destination mode a city opens the list of
// local tours departing from it and the picker stays. The picker never changes the departure
// city itself.
class CityPickerController final : public ViewController,
                                   public LocateCityToolDelegate,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public SearchBarDelegate {
    Q_OBJECT
public:
    struct DestinationTripList {};

    // Normal mode; the table is the city table singleton's (the argument is not used). A null
    // title gives "选择城市".
    CityPickerController(CityTable &cityTable, const QString &title, QWidget *parent = nullptr);
    // Destination mode, titled "当地游", for the hot destinations' own stack.
    explicit CityPickerController(DestinationTripList, QWidget *parent = nullptr);
    ~CityPickerController() override;

    [[nodiscard]] CityPickerDelegate *delegate() const;
    void setDelegate(CityPickerDelegate *delegate);
    [[nodiscard]] QString navgationbarTitle() const { return navgationbarTitle_; }
    [[nodiscard]] bool bDestinationCityListMode() const { return bDestinationCityListMode_; }
    [[nodiscard]] const QList<CityInfoGroupPtr> &cityListResult() const { return cityListResult_; }
    [[nodiscard]] const QStringList &cityListIndexTitleResult() const { return cityListIndexTitleResult_; }
    [[nodiscard]] CustomSearchBar *searchBar() const { return searchBar_; }
    [[nodiscard]] TableView *cityListView() const { return cityListView_; }

    // Closes the picker: dismisses its presentation when it is alone on its stack, else pops.
    void back();
    // Starts a locate with the picker as the locator's delegate when location services are on.
    bool tryToLocateCurrentCity();
    void reloadDataWithoutKey();
    void reloadDataWithKey(const QString &key);
    void destinationCitySelected(const CityInfoPtr &city);
    void coverViewPressed();

    // Locator.
    void locateCityUpdatedWith(const CityInfoPtr &city) override;
    void locateCityFailed(const Error &error) override;

    // Table.
    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QStringList sectionIndexTitlesForTableView(TableView *tableView) override;
    int sectionForSectionIndexTitle(TableView *tableView, const QString &title, int index) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // Search bar.
    bool searchBarShouldBeginEditing(SearchBar *searchBar) override;
    bool searchBarShouldEndEditing(SearchBar *searchBar) override;
    void textDidChange(SearchBar *searchBar, const QString &searchText) override;
    void searchBarSearchButtonClicked(SearchBar *searchBar) override;

    // The GPS row's text now.
    [[nodiscard]] static QString locatedCityText();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void layoutViews();
    void close();
    void reloadLocatedCityRow();
    [[nodiscard]] CityInfoGroupPtr groupOfSection(int section) const;

    WeakDelegate<CityPickerDelegate> delegate_;
    QString navgationbarTitle_;
    bool bDestinationCityListMode_ = false;
    QList<CityInfoGroupPtr> cityListFull_;
    QStringList cityListIndexTitleFull_;
    QList<CityInfoGroupPtr> cityListResult_;
    QStringList cityListIndexTitleResult_;
    CustomSearchBar *searchBar_ = nullptr;
    TableView *cityListView_ = nullptr;
    QPointer<CityPickerCoverView> coverCtrlView_;
};
