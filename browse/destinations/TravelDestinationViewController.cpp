/*
 * Lists built-in hot destinations three to a row and ends with a button that leads to the full
 * city picker. The destinations are parsed in the constructor, so the table has its data before
 * the view is loaded. Section 0 holds the tiles in reusable cells, section 1 a single cell made
 * once and kept. A tapped tile opens a route list of local tours for that place; the route list
 * and the picker are pushed on the navigation stack, so this screen stays beneath them.
 */
#include "browse/destinations/TravelDestinationViewController.h"

#include "browse/citypicker/CityPickerController.h"
#include "browse/destinations/HotTravelDestinationCell.h"
#include "browse/destinations/HotTravelDestinationPlaceView.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/BuildConfig.h"
#include "model/BusiDataProperty.h"
#include "model/CityInfo.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Analytics.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPalette>

namespace {
constexpr int kMoreMargin = 15;
constexpr int kMoreButtonHeight = 41;

// A widget filled with the screen's background pattern.
void fillWithPattern(QWidget *widget) { PatternBackground::fill(widget, QStringLiteral("destination_main_bg")); }
}

TravelDestinationViewController::TravelDestinationViewController(QWidget *parent) : ViewController(parent)
{
    setPageName(QStringLiteral("dest_city_page"));
    setObjectName(QStringLiteral("travelDestination"));
    const QByteArray json = TravelDestination::builtInHotDestinationsJson(imageHost());
    travelDestinationData_.updateHotDestinationListWithDictionary(QJsonDocument::fromJson(json).array());
}

TravelDestinationViewController::~TravelDestinationViewController() = default;

// Uses the configured image host, or the service address when that is empty. A non-empty result
// ends in a slash: "host" becomes "host/" and "host/" stays as it is. When both are empty the
// result is empty, not a lone slash.
QString TravelDestinationViewController::imageHost()
{
    QString host = BuildConfig::value(QStringLiteral("image-host"), "");
    if (host.isEmpty())
        host = BuildConfig::serviceUrl();
    if (!host.isEmpty() && !host.endsWith(QLatin1Char('/')))
        host += QLatin1Char('/');
    return host;
}

// The last row's cell and its height are set up before the table gets its data source and
// delegate, because the table asks for both through them.
void TravelDestinationViewController::viewDidLoad()
{
    setTitle(QStringLiteral("当地游"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this,
                                                     &TravelDestinationViewController::back);
    QWidget *root = view();
    fillWithPattern(root);

    auto *moreCell = new TableViewCell(TableViewCell::Style::Default, QString(), root);
    moreCell->setObjectName(QStringLiteral("moreDestinationCell"));
    moreCell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    moreCell->setBackgroundColor(Qt::transparent);
    moreCell->hide();
    auto *more = new Button(moreCell->contentView());
    more->setObjectName(QStringLiteral("moreDestinationButton"));
    more->setGeometry(kMoreMargin, kMoreMargin, root->width() - 2 * kMoreMargin, kMoreButtonHeight);
    more->setTitle(QStringLiteral("更多旅游目的地>"));
    more->setFont(UiStyle::font(UiStyle::kBodySize, true));
    more->setTitleColor(UiStyle::text());
    more->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_gray")), 10, 10));
    more->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_gray_highlight")), 10, 10),
        Button::State::Highlighted);
    connect(more, &Button::clicked, this, &TravelDestinationViewController::moreDestinationPressed);
    // Margin above, button, margin below: 15 + 41 + 15 = 71.
    moreDestinationCellHeight_ = kMoreMargin + kMoreButtonHeight + kMoreMargin;
    moreCell->resize(root->width(), moreDestinationCellHeight_);
    moreDestinationCell_ = moreCell;

    destinationMainView_ = new TableView(TableView::Style::Plain, root);
    destinationMainView_->setObjectName(QStringLiteral("destinationMainView"));
    destinationMainView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    destinationMainView_->setContentInset(QMargins(0, 5, 0, 0));
    auto *background = new QWidget;
    fillWithPattern(background);
    destinationMainView_->setBackgroundView(background);
    destinationMainView_->setDataSource(this);
    destinationMainView_->setDelegate(this);
    layoutViews();
}

void TravelDestinationViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

// Resizes can arrive before viewDidLoad() has made the table; they are ignored, and viewDidLoad()
// does the first layout itself.
void TravelDestinationViewController::layoutViews()
{
    if (!isViewLoaded() || !destinationMainView_)
        return;
    destinationMainView_->setGeometry(view()->rect());
}

void TravelDestinationViewController::back()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// The destination is found through the button's parent, the tile. A null button, a button with
// another kind of parent and a tile that carries no destination all end here without an event or a
// new screen.
void TravelDestinationViewController::hotTravelDestinationCityPressed(Button *cityBtn)
{
    auto *place = qobject_cast<HotTravelDestinationPlaceView *>(cityBtn ? cityBtn->parentWidget() : nullptr);
    if (!place || !place->destination())
        return;
    const TravelDestinationInfo &info = *place->destination();
    auto city = std::make_shared<CityInfo>(info.destinationName, info.destinationZoneID, 0, 1);
    Analytics::Instance().event(QStringLiteral("hot_dest_city"), city->cityName);
    WandeloSearchInfo searchInfo(city);
    searchInfo.routeTypeProperty = BusiDataProperty(QStringLiteral("当地游"), QStringLiteral("bendi"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, false), true);
}

// Recorded under the same event as a tapped destination, with "更多" in place of the city name. The
// picker is opened in its destination mode, so a city chosen there leads to local tours and no
// delegate has to be set here.
void TravelDestinationViewController::moreDestinationPressed()
{
    Analytics::Instance().event(QStringLiteral("hot_dest_city"), QStringLiteral("更多"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new CityPickerController(CityPickerController::DestinationTripList{}), true);
}

int TravelDestinationViewController::numberOfSectionsInTableView(TableView *) { return 2; }

int TravelDestinationViewController::numberOfRowsInSection(TableView *, int section)
{
    return section == 0 ? travelDestinationData_.rowCount() : 1;
}

TableViewCell *TravelDestinationViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Section 1 has one row, so one kept cell is enough and is returned without asking the reuse
    // queue.
    if (indexPath.section != 0)
        return moreDestinationCell_;
    const QString identifier = QString::fromLatin1(HotTravelDestinationCell::kReuseIdentifier);
    auto *cell = qobject_cast<HotTravelDestinationCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new HotTravelDestinationCell(TableViewCell::Style::Default, identifier);
    // Done for reused cells too, whose tiles still show another row. Row 2, for example, shows
    // entries 6, 7 and 8 of the list, and tiles past its end are hidden.
    cell->setDelegate(this);
    cell->updateWithList(travelDestinationData_.hotDestinationList(), indexPath.row);
    return cell;
}

std::optional<int> TravelDestinationViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? HotTravelDestinationCell::kHeight : moreDestinationCellHeight_;
}

// Height 0 leaves no header strip, so the button row follows straight after the last tiles.
std::optional<int> TravelDestinationViewController::heightForHeaderInSection(TableView *, int) { return 0; }
