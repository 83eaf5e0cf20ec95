/*
 * Turns theme banners into pages of the main page's strip and turns a tap on the strip back into a
 * banner. The strip's page index is the link between the two, so the pages and adInfoList_ must
 * keep the same order and length.
 */
#include "browse/themes/ThemePageAdView.h"

#include "uikit/AdPageControl.h"
#include "uikit/MainPageAdView.h"
#include "browse/themes/ThemeAdDelegate.h"
#include "model/MainPageAdList.h"

ThemePageAdView::ThemePageAdView(const QRect &frame, QWidget *parent)
    : QWidget(parent), strip_(new MainPageAdView(QRect(QPoint(0, 0), frame.size()), this))
{
    setGeometry(frame);
    strip_->setAdDelegate(this);
}

ThemePageAdView::~ThemePageAdView() = default;

void ThemePageAdView::updateWithAdInfoList(const QList<ThemeTripBanner> &banners)
{
    if (banners.isEmpty())
        return;
    adInfoList_ = banners;
    QList<MainPageAdInfo> pages;
    for (const ThemeTripBanner &banner : banners)
        pages.append(MainPageAdInfo(banner.themeSpecialTitle, banner.themeSpecialImg, 0));
    MainPageAdList list;
    list.setAdList(pages);
    strip_->updateWithAdInfoList(list);
}

void ThemePageAdView::adViewPressed(const MainPageAdInfo &)
{
    // The page info carries no banner, so the shown page's number picks it from adInfoList_.
    const int index = strip_->pageControl()->currentPage();
    if (delegate_ && index >= 0 && index < adInfoList_.size())
        delegate_->adViewPressed(adInfoList_.at(index));
}
