#pragma once
#include <QPoint>
#include <QWidget>

class Button;
class CustomSearchBar;
class ImageView;
class MainPageAdView;
class ScrollView;
class UIMainPageChannelButton;

// The main page's view: a title strip with the departure-city button and the "更多" button,
// the search bar under it, and a body that can be pulled down a little and springs back, with
// the ad banner and eight channel buttons in two rows of four. It only lays out and exposes
// its controls; the main page attaches the actions.
class UIMainPageView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 44;
    static constexpr int kBodyTop = 88;
    static constexpr int kAdHeight = 150;
    static constexpr int kChannelWidth = 67;
    static constexpr int kChannelHeight = 80;
    static constexpr int kMaxPull = 135;  // how far the body can be pulled down

    explicit UIMainPageView(const QRect &frame, QWidget *parent = nullptr);
    ~UIMainPageView() override;

    // Geometry of the body for a screen of w x h points (the status bar included in h).
    [[nodiscard]] static int rowGap(int screenHeight) { return screenHeight > 480 ? 21 : 16; }
    [[nodiscard]] static int rowStep(int screenHeight) { return screenHeight > 480 ? 110 : 95; }
    [[nodiscard]] static int columnGap(int screenWidth) { return (screenWidth - 18 - 268) / 3; }

    [[nodiscard]] ImageView *titleImageView() const { return titleImageView_; }
    [[nodiscard]] Button *departingCityBtn() const { return departingCityBtn_; }
    [[nodiscard]] Button *moreBtn() const { return moreBtn_; }
    [[nodiscard]] CustomSearchBar *searchBar() const { return searchBar_; }
    [[nodiscard]] ScrollView *bodyScrollView() const { return bodyScrollView_; }
    [[nodiscard]] MainPageAdView *adView() const { return adView_; }
    [[nodiscard]] UIMainPageChannelButton *localAroundTripBtn() const { return localAroundTripBtn_; }
    [[nodiscard]] UIMainPageChannelButton *inlandTripBtn() const { return inlandTripBtn_; }
    [[nodiscard]] UIMainPageChannelButton *outboundTripBtn() const { return outboundTripBtn_; }
    [[nodiscard]] UIMainPageChannelButton *destinateTripBtn() const { return destinateTripBtn_; }
    [[nodiscard]] UIMainPageChannelButton *themeTripBtn() const { return themeTripBtn_; }
    [[nodiscard]] UIMainPageChannelButton *travelAgencyBtn() const { return travelAgencyBtn_; }
    [[nodiscard]] UIMainPageChannelButton *favBtn() const { return favBtn_; }
    [[nodiscard]] UIMainPageChannelButton *myAccountBtn() const { return myAccountBtn_; }

    // The city's name on the departure-city button, its arrow right of the text.
    void updateDepartingCityName(const QString &name);

private:
    void setup();
    void setupTitlePart(int width);
    void setupBodyPart(int width, int height);
    UIMainPageChannelButton *channelButton(const char *objectName, const QPoint &at, const QString &title,
                                           const char *normalImg, const char *highlightImg);
    // Keeps the body between its resting place and kMaxPull points pulled down.
    void scrollViewDidScroll(const QPoint &offset);

    ImageView *titleImageView_ = nullptr;
    Button *departingCityBtn_ = nullptr;
    Button *moreBtn_ = nullptr;
    CustomSearchBar *searchBar_ = nullptr;
    ScrollView *bodyScrollView_ = nullptr;
    ImageView *bodyContent_ = nullptr;
    MainPageAdView *adView_ = nullptr;
    UIMainPageChannelButton *localAroundTripBtn_ = nullptr;
    UIMainPageChannelButton *inlandTripBtn_ = nullptr;
    UIMainPageChannelButton *outboundTripBtn_ = nullptr;
    UIMainPageChannelButton *destinateTripBtn_ = nullptr;
    UIMainPageChannelButton *themeTripBtn_ = nullptr;
    UIMainPageChannelButton *travelAgencyBtn_ = nullptr;
    UIMainPageChannelButton *favBtn_ = nullptr;
    UIMainPageChannelButton *myAccountBtn_ = nullptr;
};
