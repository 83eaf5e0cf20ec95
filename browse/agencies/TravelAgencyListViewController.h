#pragma once
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "model/CityInfo.h"
#include "model/TravelAgencyList.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/LoadMoreTableFooterDelegate.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class UITableViewWithLoadMoreFoot;

// The travel agencies of a zone that match a keyword, page by page with the pull-up footer; a
// row opens the agency's detail. The first page is requested on creation. Busy replies to a
// first page are re-sent up to three times in a row (counted across every agency list of the
// run); errors of a first page go to the notice overlay, those of later pages to timed notices.
class TravelAgencyListViewController final : public ViewController,
                                             public HttpRequestDelegate,
                                             public TableViewDataSource,
                                             public TableViewDelegate,
                                             public LoadMoreTableFooterDelegate,
                                             public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    enum Tag { TagFirstPage = 1, TagMorePage = 2 };
    static constexpr int kMaxBusyRetries = 3;

    TravelAgencyListViewController(const CityInfoPtr &city, const QString &keyword, QWidget *parent = nullptr);
    ~TravelAgencyListViewController() override;

    [[nodiscard]] CityInfoPtr selectedCity() const { return selectedCity_; }
    [[nodiscard]] QString keyword() const { return keyword_; }
    [[nodiscard]] const TravelAgencyList &travelAgencyList() const { return travelAgencyList_; }
    [[nodiscard]] UITableViewWithLoadMoreFoot *travelAgencyListView() const { return travelAgencyListView_; }
    // Busy first pages re-sent in a row, shared by the agency lists of the run.
    [[nodiscard]] static int busyRetries();

    void requestTravelAgencyList();
    void requestMoreTravelAgencyList();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The address's parameters: zone, page size, the page (next pages only), the keyword.
    [[nodiscard]] std::shared_ptr<HttpRequest> listRequest(int page) const;
    void startFirstPage();
    void firstPageReceived(HttpRequest *request);
    void morePageReceived(HttpRequest *request);
    void setupListView();
    void updateFooter();
    void finishLoading();

    CityInfoPtr selectedCity_;
    QString keyword_;
    TravelAgencyList travelAgencyList_;
    bool onlyUseCacheThumbImg_ = false;
    UITableViewWithLoadMoreFoot *travelAgencyListView_ = nullptr;
    RequestSlot travelAgencyListRequest_;
    RequestSlot travelAgencyMoreListRequest_;
};
