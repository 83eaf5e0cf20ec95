#pragma once
#include "model/MainPageAdInfo.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The banners of the main page: the stored list (Documents file "adInfo"), or the three
// built-in banners when none is stored, replaced by each non-empty ads reply and stored again.
// A reply may hold any number of banners: the list keeps the first kMaxBanners, more than a
// user pages through, so a huge reply neither fills the store nor slows every later start.
class MainPageAdList final {
public:
    static constexpr const char *kFileName = "adInfo";
    static constexpr const char *kRootKey = "adInfoData";
    static constexpr int kMaxBanners = 100;

    MainPageAdList() = default;

    // The stored banners; the built-in ones (pictures below serviceUrl) when none are stored.
    [[nodiscard]] static MainPageAdList initWithDefaultData(const QString &serviceUrl);
    // A list filled from reply elements (and stored, when they give any banner).
    [[nodiscard]] static MainPageAdList initWithDictArray(const QJsonArray &array);
    [[nodiscard]] static QList<MainPageAdInfo> builtInAds(const QString &serviceUrl);

    // One banner per object element, in order, up to kMaxBanners, then stored. Elements that
    // are not objects are skipped; when none is left the list and the store stay as they are.
    void updateWithDictArray(const QJsonArray &array);

    // True when the file exists; the list is then what it holds, up to kMaxBanners (empty when
    // unreadable).
    bool loadFromeLocal();
    bool saveToLocal() const;
    [[nodiscard]] static QString storePath();

    [[nodiscard]] const QList<MainPageAdInfo> &adList() const { return adList_; }
    void setAdList(const QList<MainPageAdInfo> &list) { adList_ = list; }

private:
    QList<MainPageAdInfo> adList_;
};
