#pragma once
#include "model/CityInfo.h"
#include "platform/ui/ListPickerDataSource.h"
#include "platform/ui/ListPickerDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>

class GroupedTableViewCell;
class QLineEdit;
class TableView;
class UITableViewPickCell;
class Button;

// The search form of the travel agencies ("旅行社大全"): a region (a province-level row of the
// city table, or one city of it) chosen on a two-wheel picker and an optional keyword; "搜索"
// or the return key pushes the list of the agencies of that zone. The form starts on the
// departure city's whole region and keeps its choices while list screens come and go.
class TravelAgencySearchViewController final : public ViewController,
                                               public TableViewDataSource,
                                               public TableViewDelegate,
                                               public ListPickerDataSource,
                                               public ListPickerDelegate {
    Q_OBJECT
public:
    static constexpr int kPickerHeight = 216;

    explicit TravelAgencySearchViewController(const CityInfoPtr &city, QWidget *parent = nullptr);
    ~TravelAgencySearchViewController() override;

    [[nodiscard]] const QList<CityInfoPtr> &adminCityArray() const { return adminCityArray_; }
    [[nodiscard]] CityInfoPtr selectAdminCity() const { return selectAdminCity_; }
    [[nodiscard]] CityInfoPtr selectCity() const { return selectCity_; }
    [[nodiscard]] UITableViewPickCell *cityPickerCell() const { return cityPickerCell_; }
    [[nodiscard]] QLineEdit *keywordEdit() const { return keywordEdit_; }
    [[nodiscard]] Button *searchButton() const { return searchButton_; }
    [[nodiscard]] TableView *searchView() const { return searchView_; }

    // Pushes the list for the chosen zone and the keyword as typed.
    void search();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    int numberOfComponentsInPicker(ListPicker *picker) override;
    int numberOfRowsInComponent(ListPicker *picker, int component) override;
    QString titleForRow(ListPicker *picker, int row, int component) override;
    void didSelectRow(ListPicker *picker, int row, int component) override;

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupWithSelectCity(const CityInfoPtr &city);
    void bringWheelsToSelection();
    void showSelection();

    QList<CityInfoPtr> adminCityArray_;
    CityInfoPtr selectAdminCity_;
    CityInfoPtr selectCity_;
    UITableViewPickCell *cityPickerCell_ = nullptr;
    GroupedTableViewCell *keywordCell_ = nullptr;
    QLineEdit *keywordEdit_ = nullptr;
    QWidget *footer_ = nullptr;
    Button *searchButton_ = nullptr;
    TableView *searchView_ = nullptr;
};
