#pragma once
#include "browse/destinations/HotTravelDestinationCellDelegate.h"
#include "model/TravelDestination.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class TableView;

// The hot destinations ("当地游"): the program's built-in popular cities as picture tiles, three
// to a row, and a button for more destinations. A tile lists the local tours that depart from
// its city; the button opens the city picker in its destination mode. No service request of
// its own.
class TravelDestinationViewController final : public ViewController,
                                              public TableViewDataSource,
                                              public TableViewDelegate,
                                              public HotTravelDestinationCellDelegate {
    Q_OBJECT
public:
    explicit TravelDestinationViewController(QWidget *parent = nullptr);
    ~TravelDestinationViewController() override;

    // The address the tile pictures are below: the setting "image-host", else the service's
    // base address; ends in "/".
    [[nodiscard]] static QString imageHost();

    [[nodiscard]] const TravelDestination &travelDestinationData() const { return travelDestinationData_; }
    [[nodiscard]] TableView *destinationMainView() const { return destinationMainView_; }
    [[nodiscard]] TableViewCell *moreDestinationCell() const { return moreDestinationCell_; }

    void hotTravelDestinationCityPressed(Button *cityBtn) override;
    void moreDestinationPressed();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void back();
    void layoutViews();

    TravelDestination travelDestinationData_;
    TableView *destinationMainView_ = nullptr;
    QPointer<TableViewCell> moreDestinationCell_;
    int moreDestinationCellHeight_ = 0;
};
