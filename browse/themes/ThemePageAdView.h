#pragma once
#include "browse/themes/ThemeAdDelegate.h"
#include "uikit/AdDelegate.h"
#include "model/ThemeTripBanner.h"

#include <QList>
#include <QWidget>

class MainPageAdView;

// The banner carousel of a theme page: the banners of theme specials as the main page's
// wrapping strip of pictures (page indicator and caption on a dark band, paged by the user
// only); a tap reports the banner shown.
class ThemePageAdView final : public QWidget, private AdDelegate {
    Q_OBJECT
public:
    explicit ThemePageAdView(const QRect &frame, QWidget *parent = nullptr);
    ~ThemePageAdView() override;

    // Shows the banners from the first one on; with none, the carousel keeps what it shows.
    void updateWithAdInfoList(const QList<ThemeTripBanner> &banners);
    [[nodiscard]] const QList<ThemeTripBanner> &adInfoList() const { return adInfoList_; }
    void setDelegate(ThemeAdDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] MainPageAdView *strip() const { return strip_; }

private:
    void adViewPressed(const MainPageAdInfo &adInfo) override;

    MainPageAdView *strip_;
    QList<ThemeTripBanner> adInfoList_;
    WeakDelegate<ThemeAdDelegate> delegate_;
};
