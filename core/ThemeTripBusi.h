#pragma once
#include "model/ThemeCategoryList.h"
#include "platform/HttpRequest.h"
#include "platform/WeakDelegate.h"

#include <memory>
#include <optional>

// Told the outcome of one category check. Held weakly; every method is optional.
class ThemeTripBusiDelegate : public DelegateLifeToken {
public:
    virtual ~ThemeTripBusiDelegate() = default;
    virtual void newThemeTripCategoryAvailable() {}  // a new list is stored
    virtual void dontNeedToUpdateCategory() {}       // no refresh was due
    virtual void fetchThemeTripCategoryFailed() {}   // the refresh failed
};

// Keeps the themed-trip categories on the device (Documents "themeTripCategory") and fetches
// them from the service when none are stored, or at most once per run when the last refresh
// of a stored list lies kRefreshAfterSeconds back (user defaults "lastFetchThemeCategoryDate").
class ThemeTripBusi final : public HttpRequestDelegate {
public:
    static constexpr const char *kFileName = "themeTripCategory";
    static constexpr const char *kRootKey = "themeTripCategory";
    static constexpr const char *kLastFetchKey = "lastFetchThemeCategoryDate";
    // A stored list is refreshed when its last refresh is older than this (1000 days).
    static constexpr qint64 kRefreshAfterSeconds = 86400000;

    ThemeTripBusi();  // reads the store
    ~ThemeTripBusi() override;
    ThemeTripBusi(const ThemeTripBusi &) = delete;
    ThemeTripBusi &operator=(const ThemeTripBusi &) = delete;
    static ThemeTripBusi &Instance();

    bool saveThemeCategoryToLocal() const;
    void loadThemeCategoryFromLocal();
    // Starts the category request when one is due (true); otherwise tells the delegate
    // dontNeedToUpdateCategory at once (false). A request still running is replaced.
    bool checkThenFetchThemeCategoryIfNeed();
    // True when a fetch is due; stamps the date and marks the run when it refreshes a stored list.
    bool needFetchThemeCategoryFromNet();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    void setDelegate(ThemeTripBusiDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] ThemeTripBusiDelegate *delegate() const { return delegate_.get(); }
    // None until a store is read or a reply arrives.
    [[nodiscard]] const std::optional<ThemeCategoryList> &themeCategoryList() const { return themeCategoryList_; }
    void setThemeCategoryList(std::optional<ThemeCategoryList> list) { themeCategoryList_ = std::move(list); }
    [[nodiscard]] bool isFetching() const { return request_ != nullptr; }
    [[nodiscard]] static QString storePath();

private:
    std::optional<ThemeCategoryList> themeCategoryList_;
    WeakDelegate<ThemeTripBusiDelegate> delegate_;
    std::shared_ptr<HttpRequest> request_;
    bool refreshedThisRun_ = false;
};
