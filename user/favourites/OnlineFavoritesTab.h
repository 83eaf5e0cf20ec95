#pragma once
#include "core/RequestSlot.h"
#include "model/WandeloFavList.h"
#include "platform/HttpRequest.h"
#include "platform/WeakDelegate.h"
#include "uikit/LoadMoreTableFooterDelegate.h"

#include <QPointer>
#include <QWidget>

class UIContentViewMgrDelegate;
class UITableViewWithLoadMoreFoot;

// Hears when the online tab's first page has been answered.
class OnlineFavoritesTabDelegate : public DelegateLifeToken {
public:
    virtual ~OnlineFavoritesTabDelegate() = default;
    // The first page failed and its notice is shown over the table.
    virtual void onlineFirstPageFailed() {}
    // The first page's reply has been taken (rows, the empty list or a reply's failure).
    virtual void onlineFirstPageAnswered() {}
};

// The online tab of the favourites screen: the account's favourites in its table, the first
// page when asked for and later pages from the pull-up footer, each sent again once after
// auto-login when the login has lapsed. An empty list or a failure shows the notice overlay over
// the table; a route the list shows already is not listed twice.
class OnlineFavoritesTab final : public HttpRequestDelegate, public LoadMoreTableFooterDelegate {
public:
    enum RequestTag { TagFirstPage = 1, TagNextPage = 2 };
    static constexpr int kPerPage = 20;

    // `overlayOwner` hears the notice overlay's button; the progress overlay shows over `hudView`.
    OnlineFavoritesTab(UITableViewWithLoadMoreFoot *table, UIContentViewMgrDelegate *overlayOwner, QWidget *hudView,
                       OnlineFavoritesTabDelegate *delegate);
    ~OnlineFavoritesTab() override;
    OnlineFavoritesTab(const OnlineFavoritesTab &) = delete;
    OnlineFavoritesTab &operator=(const OnlineFavoritesTab &) = delete;

    [[nodiscard]] const WandeloFavList &list() const { return list_; }
    [[nodiscard]] WandeloFavList &list() { return list_; }
    [[nodiscard]] bool firstFetchSuccessed() const { return firstFetchSuccessed_; }

    // Starts the list anew: a later page still on its way belongs to the old list.
    void requestFirstPage();
    // The empty-list notice once the first page has come without rows, else none.
    void refreshOverlay();
    void finishLoadingMore();
    void updateFooter();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;
    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) override;

private:
    void requestNextPage();
    void firstPageReceived(HttpRequest *request);
    void nextPageReceived(HttpRequest *request);
    void showFirstPageFailure(const QString &text);
    void mergePage(const WandeloFavList &page);

    QPointer<UITableViewWithLoadMoreFoot> table_;
    UIContentViewMgrDelegate *overlayOwner_ = nullptr;
    QPointer<QWidget> hudView_;
    WeakDelegate<OnlineFavoritesTabDelegate> delegate_;
    WandeloFavList list_;
    bool firstFetchSuccessed_ = false;
    RequestSlot firstPageRequest_;
    RequestSlot nextPageRequest_;
};
