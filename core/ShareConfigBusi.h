#pragma once
#include "core/ShareConfig.h"
#include "platform/HttpRequest.h"

#include <memory>

class WandeloInfoDetail;

// Loads, refreshes and stores the share configuration: the stored one (Documents file
// "config_share") or the defaults, refreshed from the service's file at most once per 86400 s
// counted from the last successful fetch ("last_check_share_config"), and builds the share
// text of a route. Picture addresses are handed out only when they are http or https.
class ShareConfigBusi final : public HttpRequestDelegate {
public:
    static constexpr double kRefreshIntervalSeconds = 86400.0;
    static const QString kLastCheckKey;

    ShareConfigBusi();
    ~ShareConfigBusi() override;
    ShareConfigBusi(const ShareConfigBusi &) = delete;
    ShareConfigBusi &operator=(const ShareConfigBusi &) = delete;
    static ShareConfigBusi &Instance();

    // Fetches the configuration file when the last success is 86400 s or more ago; a fetch
    // still running is left to finish.
    void checkAndUpdateShareConfig();

    [[nodiscard]] bool isNeedShareAppWithImage() const { return shareConfig_.shareAppShouldWithImg; }
    [[nodiscard]] QString imageUrlForShareAppToWeibo() const;
    [[nodiscard]] QString contentForShareAppToWeibo() const { return shareConfig_.shareAppContentForm; }
    [[nodiscard]] QString imageUrlForShareRouteEvent() const;
    [[nodiscard]] QString contentForShareRouteWithRouteInfo(const WandeloInfoDetail &detail) const;

    // The route page on the site: "<site>xianlu/" + agency id + route id.
    [[nodiscard]] static QString routeLink(const WandeloInfoDetail &detail);
    // The form with its two "%@" filled in one pass, as plain text; a form without exactly two
    // placeholders is replaced by ShareConfig::kFallbackRouteForm.
    [[nodiscard]] static QString fillRouteForm(const QString &form, const QString &title, const QString &link);

    bool loadFromLocal();
    bool saveToLocal();
    [[nodiscard]] static QString filePath();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] HttpRequest *fetchShareConfigReq() const { return fetchShareConfigReq_.get(); }
    [[nodiscard]] const ShareConfig &shareConfig() const { return shareConfig_; }
    void setShareConfig(const ShareConfig &config) { shareConfig_ = config; }

private:
    ShareConfig shareConfig_;
    std::shared_ptr<HttpRequest> fetchShareConfigReq_;
};
