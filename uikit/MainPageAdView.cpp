/*
 * Shows banners as an endless strip of pages. For n banners the strip has n + 2 pages: page 0
 * repeats the last banner and page n + 1 the first, and scrollViewDidEndDecelerating jumps from
 * such a copy to the real page with the same banner. Scrolling makes and drops page widgets
 * through makeReachablePages. The end of a drag picks a target page and animates towards it; once
 * there, dot and title are updated. A tap reports the banner of the current dot, so the page
 * control holds which banner is current.
 */
#include "uikit/MainPageAdView.h"

#include "uikit/AdDelegate.h"
#include "uikit/AdPageControl.h"
#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QPointer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
// How far a drag must move the strip, as a share of a page, to turn the page.
constexpr double kPageTurnShare = 0.15;
}

MainPageAdView::MainPageAdView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setup();
}

// Cuts off a running turn while the members its lambdas use still exist.
MainPageAdView::~MainPageAdView() { stopPaging(); }

void MainPageAdView::setup()
{
    const int w = width(), h = height();
    ADScrollView_ = new ScrollView(this);
    ADScrollView_->setObjectName(QStringLiteral("adScrollView"));
    ADScrollView_->setGeometry(0, 0, w, h);
    ADScrollView_->setBounces(false);
    pages_ = new QWidget;
    pages_->resize(w, h);
    ADScrollView_->setContentView(pages_);
    connect(ADScrollView_, &ScrollView::draggingBegan, this, &MainPageAdView::draggingBegan);
    connect(ADScrollView_, &ScrollView::draggingEnded, this, &MainPageAdView::draggingEnded);
    connect(ADScrollView_, &ScrollView::tapped, this, [this] { adBtnPressed(); });
    connect(ADScrollView_, &ScrollView::scrolled, this, [this] { makeReachablePages(); });

    // Taps on the band reach the pictures under it.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("adTitleBand"));
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    band->setGeometry(0, h - kBandHeight, w, kBandHeight);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 0, 153));
    band->setPalette(p);

    pageControl_ = new AdPageControl(band);
    pageControl_->setGeometry(0, 0, 60, kBandHeight);

    adTitleView_ = new QLabel(band);
    adTitleView_->setObjectName(QStringLiteral("adTitleView"));
    adTitleView_->setTextFormat(Qt::PlainText);
    adTitleView_->setGeometry(0, 0, w - 10, kBandHeight);
    adTitleView_->setFont(UiStyle::font(13));
    adTitleView_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette lp = adTitleView_->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    adTitleView_->setPalette(lp);
}

// The name also decides how the placeholder is drawn: setupAdBtn compares it with the default one
// to centre it, so that name has to stay the same in both places.
QString MainPageAdView::placeholderNameForZone(int zoneId)
{
    switch (zoneId) {
    case 350200:
        return QStringLiteral("ad_xiamen");
    case 110100:
        return QStringLiteral("ad_beijing");
    case 460200:
        return QStringLiteral("ad_sanya");
    default:
        return QStringLiteral("common_img_place_holder");
    }
}

void MainPageAdView::updateWithAdInfoList(const MainPageAdList &list)
{
    const QList<MainPageAdInfo> &ads = list.adList();
    // An empty list changes nothing: the banners shown before stay, and so does a running turn.
    if (ads.isEmpty())
        return;
    // Stopped before the strip changes, as the turn's target offset belongs to the old pages.
    stopPaging();
    adListData_ = list;
    const int n = int(ads.size());
    pageControl_->setNumberOfPages(n);
    pageControl_->setCurrentPage(0);
    adTitleView_->setText(ads.first().adTitle);

    for (auto it = pageViews_.cbegin(); it != pageViews_.cend(); ++it)
        removePage(it.value());
    // makeReachablePages keeps a page by its number without comparing banners, so the old pages
    // must all be gone before the new list is laid out.
    pageViews_.clear();
    const int w = ADScrollView_->width(), h = ADScrollView_->height();
    // Three banners at a width of 320 make a strip of 1600; the start offset of 320 is page 1, the
    // first banner.
    pages_->resize((n + 2) * w, h);
    ADScrollView_->setContentSize(QSize((n + 2) * w, h));
    ADScrollView_->setContentOffset(QPoint(w, 0), false);
    makeReachablePages();
}

// Only the pages in view and the one beside each (the pages a swipe can bring) have a widget
// and a picture load; the others are made when they come within reach and go when they leave
// it, so a list of any length costs a few pages.
void MainPageAdView::makeReachablePages()
{
    const QList<MainPageAdInfo> &ads = adListData_.adList();
    const int n = int(ads.size());
    const int w = ADScrollView_->width(), h = ADScrollView_->height();
    if (n == 0 || w <= 0)
        return;
    const int x = std::max(0, ADScrollView_->contentOffset().x());
    // One page is added on either side of those in view. At width 320, offset 320 gives pages 0 to
    // 2, and offset 400, with two pages partly in view, gives 0 to 3. The - 1 in the next line
    // keeps a page that merely begins at the right edge from counting as in view.
    const int first = std::max(0, x / w - 1);
    const int last = std::min(n + 1, (x + w - 1) / w + 1);
    for (auto it = pageViews_.begin(); it != pageViews_.end();) {
        if (it.key() < first || it.key() > last) {
            removePage(it.value());
            // erase() returns the next entry, so the iterator is advanced only in the other
            // branch.
            it = pageViews_.erase(it);
        } else {
            ++it;
        }
    }
    for (int page = first; page <= last; ++page) {
        if (pageViews_.contains(page))
            continue;
        // With three banners, pages 0 to 4 show banners 2, 0, 1, 2, 0.
        const int banner = page == 0 ? n - 1 : page == n + 1 ? 0 : page - 1;
        pageViews_.insert(page, setupAdBtn(page, QRect(page * w, 0, w, h), ads.at(banner)));
    }
}

void MainPageAdView::removePage(QWidget *page)
{
    if (!page)
        return;
    // The load is cancelled while the view still exists; after the delete there would be no view
    // to cancel it by.
    if (auto *picture = page->findChild<ImageView *>())
        ImageCache::Instance().cancelCurrentImageLoad(picture);
    delete page;
}

QWidget *MainPageAdView::setupAdBtn(int page, const QRect &frame, const MainPageAdInfo &adInfo)
{
    // The page lets presses through to the scroll view, which tells a tap from a swipe.
    auto *button = new QWidget(pages_);
    button->setObjectName(QStringLiteral("adPage%1").arg(page));
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setGeometry(frame);

    auto *imageView = new ImageView(button);
    imageView->setObjectName(QStringLiteral("adImageView"));
    imageView->setGeometry(0, 0, frame.width(), frame.height());
    const QString placeholder = placeholderNameForZone(adInfo.departCityZoneid);
    imageView->setContentMode(placeholder == QLatin1String("common_img_place_holder") ? ImageView::ContentMode::Center
                                                                                      : ImageView::ContentMode::ScaleToFill);
    imageView->setPlaceholder(Images::named(placeholder));
    // A child added to a parent that is already visible stays hidden until shown.
    button->show();

    // The picture may arrive after the page has been dropped; the QPointer is null by then and the
    // callback returns. The content mode changes only on arrival, so the placeholder keeps its own
    // until then.
    QPointer<ImageView> target(imageView);
    ImageCache::Instance().setImageWithUrl(imageView, QUrl(adInfo.imgUrl), ImageCache::LowPriority,
                                           [target](const QImage &image, bool) {
                                               if (!target)
                                                   return;
                                               target->setContentMode(ImageView::ContentMode::AspectFill);
                                               target->setImage(image);
                                           });
    return button;
}

QList<ImageView *> MainPageAdView::pageImageViews() const
{
    QList<ImageView *> views;
    for (auto it = pageViews_.cbegin(); it != pageViews_.cend(); ++it)
        if (ImageView *view = it.value() ? it.value()->findChild<ImageView *>() : nullptr)
            views.append(view);
    return views;
}

QList<int> MainPageAdView::madePages() const { return pageViews_.keys(); }

void MainPageAdView::adBtnPressed()
{
    const QList<MainPageAdInfo> &ads = adListData_.adList();
    const int index = pageControl_->currentPage();
    // Without pages the page control reports 0, so the comparison with the list size is what stops
    // a tap on an empty banner.
    if (!adDelegate_ || index < 0 || index >= ads.size())
        return;
    adDelegate_->adViewPressed(ads.at(index));
}

// Settles the strip once it rests on a page. With three banners at width 320, offset 0 (the copy
// of the last banner) jumps to 960 and offset 1280 (the copy of the first) jumps to 320; both show
// the same banner as before, which leaves room to swipe on.
void MainPageAdView::scrollViewDidEndDecelerating()
{
    const int n = int(adListData_.adList().size());
    const int w = ADScrollView_->width();
    if (n == 0 || w <= 0)
        return;
    const int x = ADScrollView_->contentOffset().x();
    if (x == 0)
        ADScrollView_->setContentOffset(QPoint((n + 2) * w - 2 * w, 0), false);
    else if (x == (n + 2) * w - w)
        ADScrollView_->setContentOffset(QPoint(w, 0), false);
    // The offset is read again because the jump may have changed it: 960 gives index 2.
    const int index = std::clamp((ADScrollView_->contentOffset().x() - w) / w, 0, n - 1);
    pageControl_->setCurrentPage(index);
    adTitleView_->setText(adListData_.adList().at(index).adTitle);
}

void MainPageAdView::draggingBegan(const QPoint &offset)
{
    stopPaging();
    const int w = std::max(1, ADScrollView_->width());
    // Rounded to the nearest page, because a finger may catch a turn halfway: offset 500 at width
    // 320 counts as page 2.
    dragStartPage_ = int(std::lround(double(offset.x()) / w));
}

void MainPageAdView::draggingEnded(const QPoint &offset)
{
    const int w = ADScrollView_->width();
    const int pages = ADScrollView_->contentSize().width() / std::max(1, w);
    if (w <= 0 || pages == 0)
        return;
    // Measured from the start page's resting place, not from where the finger came down. At width
    // 320 the threshold is 48: a move of 60 turns the page, one of 40 springs back, and no drag
    // turns more than one page.
    const int moved = offset.x() - dragStartPage_ * w;
    int target = dragStartPage_;
    if (moved > w * kPageTurnShare)
        ++target;
    else if (moved < -w * kPageTurnShare)
        --target;
    target = std::clamp(target, 0, pages - 1);
    const QPoint to(target * w, 0);
    // Already in place, so there is nothing to animate, but a drag that ended exactly on a copy
    // still needs the jump.
    if (offset == to) {
        scrollViewDidEndDecelerating();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    paging_ = animation;
    animation->setDuration(kPageAnimationMs);
    animation->setStartValue(QPointF(offset));
    animation->setEndValue(QPointF(to));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { ADScrollView_->setContentOffset(v.toPointF().toPoint(), false); });
    connect(animation, &QVariantAnimation::finished, this, [this, to] {
        // Forgotten first, since the animation deletes itself after stopping and stopPaging must
        // not reach for it later.
        paging_ = nullptr;
        // Sets the exact end offset, because scrollViewDidEndDecelerating tests for the copies by
        // equality.
        ADScrollView_->setContentOffset(to, false);
        scrollViewDidEndDecelerating();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Leaves the strip where it stands. The signals are cut before stop(), so neither lambda runs and
// no jump or title change follows; the animation then deletes itself.
void MainPageAdView::stopPaging()
{
    if (paging_) {
        QVariantAnimation *animation = paging_;
        paging_ = nullptr;
        animation->disconnect(this);
        animation->stop();
    }
}
