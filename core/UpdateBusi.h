#pragma once
#include "platform/WeakDelegate.h"
#include "core/UpdateInfo.h"
#include "platform/HttpRequest.h"

#include <memory>

// Told the outcome of one version-file fetch: exactly one of the three per fetch. Held weakly.
class UpdateBusiDelegate : public DelegateLifeToken {
public:
    virtual ~UpdateBusiDelegate() = default;

    virtual void newVersionAvailable() {}
    virtual void noNewVersionAvailable() {}
    virtual void netError() {}
};

// Fetches the service's version file (a plain GET, no API token, no envelope) and tells its
// delegate whether a newer version than the running one is published. What the last readable
// file said stays for the rest of the run.
class UpdateBusi final : public HttpRequestDelegate {
public:
    UpdateBusi() = default;
    ~UpdateBusi() override;
    UpdateBusi(const UpdateBusi &) = delete;
    UpdateBusi &operator=(const UpdateBusi &) = delete;
    static UpdateBusi &Instance();

    // Starts a fetch; one still running is cancelled and never answers.
    void fetchLatestVersionInfo();
    [[nodiscard]] bool isNewVersionAvailable() const { return updateInfo_.hasNewVersion(); }
    // The store link when it is an http or https address, else empty.
    [[nodiscard]] QString getLatestVersionStoreLink() const;
    [[nodiscard]] QString getUpdateTips() const { return updateInfo_.updateTips; }
    // The rating row needs a store link that can be opened.
    [[nodiscard]] bool isNeedShowRatingCell() const { return !getLatestVersionStoreLink().isEmpty(); }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] HttpRequest *fetchLatestVersionInfoReq() const { return fetchLatestVersionInfoReq_.get(); }
    [[nodiscard]] UpdateInfo &updateInfo() { return updateInfo_; }
    [[nodiscard]] const UpdateInfo &updateInfo() const { return updateInfo_; }
    void setDelegate(UpdateBusiDelegate *delegate);
    [[nodiscard]] UpdateBusiDelegate *delegate() const;

private:
    UpdateInfo updateInfo_;
    std::shared_ptr<HttpRequest> fetchLatestVersionInfoReq_;
    WeakDelegate<UpdateBusiDelegate> delegate_;
};
