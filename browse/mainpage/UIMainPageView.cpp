/*
 * Builds the main page's controls once, from the device's screen size, and keeps the pull of the
 * body within bounds. The constructor runs setup(), which makes the title strip and search bar
 * first and then the body, where the banner and channel buttons sit on a single content view.
 * After that the scroll view drives the code: it reports an offset, scrollViewDidScroll limits it
 * and moves the content view, and the banner and buttons go along as its children. The city name
 * is put in from outside through updateDepartingCityName.
 */
#include "browse/mainpage/UIMainPageView.h"

#include "uikit/MainPageAdView.h"
#include "browse/mainpage/UIMainPageChannelButton.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"

UIMainPageView::UIMainPageView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setup();
}

// The member pointers own nothing: the parts are made with a parent inside this widget's tree, and
// Qt deletes them with it.
UIMainPageView::~UIMainPageView() = default;

// The measures come from DeviceProfile and not from the frame, which only places the widget
// itself.
void UIMainPageView::setup()
{
    const DeviceProfile &screen = DeviceProfile::current();
    setupTitlePart(screen.screenWidth());
    setupBodyPart(screen.screenWidth(), screen.screenHeight());
}

void UIMainPageView::setupTitlePart(int width)
{
    titleImageView_ = new ImageView(Images::named(QStringLiteral("main_navigation_title")), this);
    titleImageView_->setGeometry(0, 0, width, kTitleHeight);

    departingCityBtn_ = new Button(this);
    departingCityBtn_->setObjectName(QStringLiteral("departingCityBtn"));
    // Two points above and below centre the 40-point button in the 44-point strip.
    departingCityBtn_->setGeometry(10, 2, 90, 40);
    departingCityBtn_->setContentEdgeInsets(Button::insets(0, 10, 0, 0));
    departingCityBtn_->setFont(UiStyle::font(15, true));
    departingCityBtn_->setTitleColor(Qt::white);
    const QImage arrow = Images::named(QStringLiteral("selector_arrow_white"));
    departingCityBtn_->setImage(arrow, Button::State::Normal);
    departingCityBtn_->setImage(arrow, Button::State::Highlighted);
    // The pressed background is handed over as a function that builds it, unlike the arrow, which
    // is loaded right here.
    departingCityBtn_->setBackgroundImageOnFirstUse(
        [] { return StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("departing_city_btn_highlight")), 15, 0); },
        Button::State::Highlighted);

    moreBtn_ = new Button(this);
    moreBtn_->setObjectName(QStringLiteral("moreBtn"));
    // Counted from the right edge, so the button keeps a 6-point margin at any width: at 320 it
    // runs from 260 to 314.
    moreBtn_->setGeometry(width - 60, 6, 54, 32);
    moreBtn_->setTitle(QStringLiteral("更多"));
    moreBtn_->setTitleColor(Qt::white);
    moreBtn_->setFont(UiStyle::font(13, true));
    moreBtn_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_navigationbar_btn_bg"), 0, 0, 0, 0),
                                 Button::State::Normal);
    moreBtn_->setBackgroundImageOnFirstUse(
        [] { return StretchableImage::named(QStringLiteral("common_navigationbar_btn_bg_highlight"), 0, 0, 0, 0); },
        Button::State::Highlighted);

    // The strip and this bar, 44 points each, end at 88, which is kBodyTop; a change to either
    // height has to be matched there or the body overlaps them or leaves a gap.
    searchBar_ = new CustomSearchBar(QRect(0, kTitleHeight, width, 44), this);
    searchBar_->setObjectName(QStringLiteral("mainSearchBar"));
    const QImage buttonImage = Images::named(QStringLiteral("common_navigationbar_btn_bg"));
    searchBar_->setBtnsWith(buttonImage, buttonImage);
    searchBar_->setBackgroundImage(Images::named(QStringLiteral("main_searchbar_bg")), 0);
    searchBar_->setPlaceholder(QStringLiteral("点击输入目的地或景点"));
}

void UIMainPageView::setupBodyPart(int width, int height)
{
    // The status bar is part of the screen height but not of this view's space, so it is taken off
    // along with the 88 points above the body.
    const QRect body(0, kBodyTop, width, height - kBodyTop - DeviceProfile::kStatusBarHeight);

    // The picture behind the body, at its own size from the top, shows when it is pulled down.
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("bodyBackground"));
    background->setGeometry(body);
    auto *elephant = new ImageView(Images::named(QStringLiteral("common_background_elephant")), background);
    elephant->sizeToFit();
    // A picture wider than the screen gets a negative x and loses the same amount on both sides.
    elephant->move((width - elephant->width()) / 2, 0);

    // Made after the background and therefore stacked above it, as Qt puts later siblings on top.
    bodyScrollView_ = new ScrollView(this);
    bodyScrollView_->setObjectName(QStringLiteral("bodyScrollView"));
    bodyScrollView_->setGeometry(body);
    bodyScrollView_->setBounces(true);
    connect(bodyScrollView_, &ScrollView::scrolled, this, &UIMainPageView::scrollViewDidScroll);

    // The content moves with the offset; it is taller than the scrollable content size.
    bodyContent_ = new ImageView(Images::named(QStringLiteral("common_background_1")), bodyScrollView_->viewport());
    bodyContent_->setObjectName(QStringLiteral("bodyContent"));
    bodyContent_->setContentMode(ImageView::ContentMode::ScaleToFill);
    // The fixed height leaves picture below the last row of buttons, so the body is not bare under
    // them.
    bodyContent_->setGeometry(0, 0, width, 1024);

    adView_ = new MainPageAdView(QRect(0, 0, width, kAdHeight), bodyContent_);
    adView_->setObjectName(QStringLiteral("adView"));

    // Rows are looser on screens higher than 480: there row1 is 150 + 21 = 171 and row2 is 281; at
    // 480 they are 166 and 261.
    const int gap = rowGap(height), step = rowStep(height), g = columnGap(width);
    const int row1 = kAdHeight + gap, row2 = row1 + step;
    // Each constant is the 9-point margin plus the widths of the buttons to the left, 67 each: 76,
    // 143, 210. At width 320 the gap is 34 / 3 = 11 and the columns start at 9, 87, 165 and 243;
    // the last ends at 310, the division's remainder going to the right margin.
    const int columns[4] = {9, g + 76, 2 * g + 143, 3 * g + 210};
    localAroundTripBtn_ = channelButton("localAroundTripBtn", {columns[0], row1}, QStringLiteral("周边游"),
                                        "btn_main_trip_local_around_normal", "btn_main_trip_local_around_highlight");
    inlandTripBtn_ = channelButton("inlandTripBtn", {columns[1], row1}, QStringLiteral("国内游"),
                                   "btn_main_trip_inland_normal", "btn_main_trip_inland_highlight");
    outboundTripBtn_ = channelButton("outboundTripBtn", {columns[2], row1}, QStringLiteral("出境游"),
                                     "btn_main_trip_outbound_normal", "btn_main_trip_outbound_highlight");
    destinateTripBtn_ = channelButton("destinateTripBtn", {columns[3], row1}, QStringLiteral("当地游"),
                                      "btn_main_trip_destinate_normal", "btn_main_trip_destinate_highlight");
    themeTripBtn_ = channelButton("themeTripBtn", {columns[0], row2}, QStringLiteral("主题游"), "btn_main_trip_theme",
                                  "btn_main_trip_theme_highlight");
    travelAgencyBtn_ = channelButton("travelAgencyBtn", {columns[1], row2}, QStringLiteral("旅行社"),
                                     "btn_main_travel_agency_normal", "btn_main_travel_agency_highlight");
    favBtn_ = channelButton("favBtn", {columns[2], row2}, QStringLiteral("收藏夹"), "btn_main_trip_favorite",
                            "btn_main_trip_favorite_highlight");
    myAccountBtn_ = channelButton("myAccountBtn", {columns[3], row2}, QStringLiteral("我的账户"),
                                  "btn_main_my_account_normal", "btn_main_my_account_highlight");

    // The scrollable height ends one row step below the top of the second row: 281 + 110 = 391 on
    // a screen higher than 480.
    bodyScrollView_->setContentSize(QSize(width, row2 + step));
}

// Needs bodyContent_ to exist, since it becomes the button's parent and carries the button along
// when the body is pulled. The names pass through fromLatin1 and so must stay plain Latin-1, while
// the Chinese title comes as a QString.
UIMainPageChannelButton *UIMainPageView::channelButton(const char *objectName, const QPoint &at, const QString &title,
                                                       const char *normalImg, const char *highlightImg)
{
    auto *button = new UIMainPageChannelButton(QRect(at, QSize(kChannelWidth, kChannelHeight)), title,
                                               QString::fromLatin1(normalImg), QString::fromLatin1(highlightImg),
                                               bodyContent_);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// An offset below zero means the body is pulled down. A report of -200 is set back to -135 and one
// of 30 to 0, so the body never rests above its place; offsets from -135 to 0 stay as they are.
void UIMainPageView::scrollViewDidScroll(const QPoint &offset)
{
    if (offset.y() < -kMaxPull)
        bodyScrollView_->setContentOffset(QPoint(offset.x(), -kMaxPull), false);
    else if (offset.y() > 0)
        bodyScrollView_->setContentOffset(QPoint(offset.x(), 0), false);
    // Reads the offset back from the scroll view instead of using the argument, which may lie
    // outside the limits just applied. The sign turns round: offset -135 puts the content at y =
    // 135.
    bodyContent_->move(-bodyScrollView_->contentOffset());
}

void UIMainPageView::updateDepartingCityName(const QString &name)
{
    departingCityBtn_->setTitle(name, Button::State::Normal);
    // Has to follow setTitle, because the arrow's place depends on how wide the new name is.
    departingCityBtn_->layoutImageRightOfText(2);
}
