/*
 * Lays out the itinerary as one block per day, from the top of the panel down. Each helper returns
 * the height it used, which moves y on for the next line, so the order of the calls is the order
 * on screen. Meals and lodging take up space only on days that have them, and the last y sets the
 * panel height.
 */
#include "browse/detail/RouteDetailGroupScheduleCell.h"

#include "model/WandeloInfoDetail.h"
#include "platform/ui/UiStyle.h"

namespace {
constexpr int kHeadingHeight = 22;
constexpr int kSmallGap = 4;
constexpr int kContentGap = 15;
constexpr int kDayGap = 8;

const QColor kIncluded(0x2E, 0x9E, 0x4F);
const QColor kNotIncluded(0xE5, 0x48, 0x3C);

QString mealMark(bool included) { return included ? QStringLiteral("√") : QStringLiteral("X"); }
}

RouteDetailGroupScheduleCell::RouteDetailGroupScheduleCell(const WandeloInfoDetail &detail, QWidget *parent)
    : RouteDetailGroupInfoCell(parent)
{
    setupContentViewWithRouteDetail(detail);
}

RouteDetailGroupScheduleCell::~RouteDetailGroupScheduleCell() = default;

void RouteDetailGroupScheduleCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &detail)
{
    // Clearing comes before the empty check, so a refill from a detail without days does not keep
    // the old ones.
    removePanelContent();
    if (detail.routeSchedule.isEmpty())
        return;
    const int headingWidth = panelWidth() - 2 * kHeadingLeft;
    const int textWidth = panelWidth() - 2 * kTextLeft;
    const QFont body = UiStyle::font(14);
    int y = kTop;
    for (const RouteSchedule &day : detail.routeSchedule) {
        // Day 2 gives "第2天", and a title follows in 【】 brackets. The title is filled in by an arg
        // call of its own, so a "%1" inside it stays as it is.
        QString heading = QStringLiteral("第%1天").arg(day.scheduleDayIndex);
        if (!day.scheduleTitle.isEmpty())
            heading += QStringLiteral("【%1】").arg(day.scheduleTitle);
        y += addFixedHeightLabel(heading, UiStyle::font(16, true), UiStyle::text(), kHeadingLeft, y, headingWidth,
                                 kHeadingHeight);
        y += kSmallGap;
        y += addSeparator(y);
        y += kSmallGap;

        y += addTextLabel(QStringLiteral("行程内容："), body, UiStyle::secondaryText(), kTextLeft, y, textWidth);
        y += kSmallGap;
        y += addTextLabel(day.scheduleContent, body, UiStyle::text(), kTextLeft, y, textWidth);
        y += kContentGap;

        // One meal is enough to show the line, and it then marks all three: breakfast and supper
        // alone give √, X, √. A day with no meals gets no line, rather than three X marks.
        if (day.hasBreakfast || day.hasLunch || day.hasSupper) {
            const QString meals = QStringLiteral("用餐：早餐( %1 ) - 午餐( %2 ) - 晚餐( %3 )")
                                      .arg(mealMark(day.hasBreakfast), mealMark(day.hasLunch), mealMark(day.hasSupper));
            y += addKeywordLabel(meals, body, UiStyle::text(),
                                 {{QStringLiteral("用餐："), UiStyle::secondaryText()},
                                  {QStringLiteral("√"), kIncluded},
                                  {QStringLiteral("X"), kNotIncluded}},
                                 kTextLeft, y, textWidth);
            y += kSmallGap;
        }
        if (!day.scheduleAccommodationInfo.isEmpty()) {
            y += addKeywordLabel(QStringLiteral("住宿：") + day.scheduleAccommodationInfo, body, UiStyle::text(),
                                 {{QStringLiteral("住宿："), UiStyle::secondaryText()}}, kTextLeft, y, textWidth);
            y += kSmallGap;
        }
        // Added for every day. With a caption 17 high, a programme 40 high and no meals or
        // lodging, a day takes 22 + 4 + 1 + 4 + 17 + 4 + 40 + 15 + 8 = 115.
        y += kDayGap;
    }
    setPanelHeight(y);
}
