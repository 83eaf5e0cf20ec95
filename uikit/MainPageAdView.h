#pragma once
#include "platform/ui/UiStyle.h"
#include "uikit/AdDelegate.h"
#include "model/MainPageAdList.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class AdPageControl;
class ImageView;
class QLabel;
class QVariantAnimation;
class ScrollView;

// The main page's banner: the banners of a list as a horizontally paged strip of pictures that
// wraps around at both ends (a copy of the last banner before the first and of the first after
// the last), with a page indicator and the current banner's title on a dark band at the bottom.
// Only the user pages; a tap reports the banner shown to the delegate.
class MainPageAdView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBandHeight = 20;
    static constexpr int kPageAnimationMs = UiStyle::kAnimationMs;

    explicit MainPageAdView(const QRect &frame, QWidget *parent = nullptr);
    ~MainPageAdView() override;

    [[nodiscard]] AdDelegate *adDelegate() const { return adDelegate_.get(); }
    void setAdDelegate(AdDelegate *delegate) { adDelegate_.reset(delegate); }

    // Shows the banners from the first one on. An empty list has nothing to show: the banner
    // keeps what it shows.
    void updateWithAdInfoList(const MainPageAdList &list);
    [[nodiscard]] const MainPageAdList &adListData() const { return adListData_; }

    [[nodiscard]] ScrollView *ADScrollView() const { return ADScrollView_; }
    [[nodiscard]] AdPageControl *pageControl() const { return pageControl_; }
    [[nodiscard]] QLabel *adTitleView() const { return adTitleView_; }
    // The pictures of the pages that are made (those in view and beside them), in page order;
    // page 0 is the copy of the last banner.
    [[nodiscard]] QList<ImageView *> pageImageViews() const;
    [[nodiscard]] QList<int> madePages() const;

    // Reports the banner of the current page to the delegate.
    void adBtnPressed();
    // After a page turn has come to rest: from a copy it jumps to the banner itself, then the
    // indicator and the title follow the page.
    void scrollViewDidEndDecelerating();

    // The picture shown until a banner's own picture has arrived (and when it cannot be loaded).
    [[nodiscard]] static QString placeholderNameForZone(int zoneId);

private:
    void setup();
    QWidget *setupAdBtn(int page, const QRect &frame, const MainPageAdInfo &adInfo);
    void makeReachablePages();
    void removePage(QWidget *page);
    void draggingBegan(const QPoint &offset);
    void draggingEnded(const QPoint &offset);
    void stopPaging();

    WeakDelegate<AdDelegate> adDelegate_;
    MainPageAdList adListData_;
    ScrollView *ADScrollView_ = nullptr;
    QWidget *pages_ = nullptr;  // the scroll view's content
    QMap<int, QPointer<QWidget>> pageViews_;  // the pages made, by page number
    AdPageControl *pageControl_ = nullptr;
    QLabel *adTitleView_ = nullptr;
    QPointer<QVariantAnimation> paging_;
    int dragStartPage_ = 0;
};
