/*
 * Builds route details in memory, without any service, and turns a view back into lines of text to
 * compare with. The full detail takes in the full agency and sets up its section list last, so a
 * test gets a complete value that it may change freely. A test that adds to the sections
 * afterwards has to call setupGroupTypes() again, as the list is set up here from the detail as it
 * stood.
 */
#include "DetailScreenFixtures.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace DetailScreenFixtures {

TravelAgencySummaryInfo fullAgency()
{
    TravelAgencySummaryInfo a;
    a.tAgencyId = 3100;
    a.tAgencyName = QStringLiteral("春风国际旅行社");
    a.tAgencyAddr = QStringLiteral("北京市东城区东四北大街1号");
    a.tAgencyContactTel = QStringLiteral("010-66668888");
    a.tAgencyFax = QStringLiteral("010-66669999");
    a.tAgencyContactName = QStringLiteral("王经理");
    a.tAgencyEmail = QStringLiteral("service@chunfeng.example");
    a.tAgencyRealTel = QStringLiteral("01066668888");
    return a;
}

WandeloInfoDetail fullDetail(int routeId)
{
    WandeloInfoDetail d;
    d.routeId = routeId;
    d.routeTitle = QStringLiteral("厦门鼓浪屿+土楼双飞2日游");
    d.routeOrgPrice = 1580;
    d.routePELMPrice = 1280;
    d.routeDayCount = 2;
    d.routeDepartDay = 1;
    d.routeForwardBookDays = 3;
    d.routeTraffic = QStringLiteral("飞机去，飞机回");
    d.routeType2 = 2;
    d.routeDepartCity = QStringLiteral("北京");
    d.routeSpecial = QStringLiteral("漫步鼓浪屿，夜宿土楼。");

    RouteSchedule day1;
    day1.scheduleDayIndex = 1;
    day1.scheduleTitle = QStringLiteral("北京—厦门");
    day1.scheduleContent = QStringLiteral("乘机抵达厦门，入住酒店。");
    day1.hasBreakfast = true;
    day1.hasSupper = true;
    day1.scheduleAccommodationInfo = QStringLiteral("厦门海景酒店");
    RouteSchedule day2;
    day2.scheduleDayIndex = 2;
    // Day 2 sets no title, meals or lodging, so both the full and the sparse form of a day are
    // covered.
    day2.scheduleContent = QStringLiteral("游览土楼后返回北京。");
    d.routeSchedule = {day1, day2};

    RouteBookGuide guide1;
    guide1.guideTitle = QStringLiteral("报名须知");
    guide1.guideDescribe = QStringLiteral("请提前3天报名。");
    RouteBookGuide guide2;
    guide2.guideDescribe = QStringLiteral("儿童不占床。");
    d.routeBookGuide = {guide1, guide2};

    RoutePriceDetail adult;
    adult.routeType2Name = QStringLiteral("成人价");
    adult.routePriceDetail = QStringLiteral("含往返机票。");
    RoutePriceDetail child;
    child.routeType2Name = QStringLiteral("儿童价");
    child.routePriceDetail = QStringLiteral("含半价餐。");
    d.routePriceDetail = {adult, child};

    d.travelAgency = fullAgency();
    // Has to follow the filling of the sections and the agency.
    d.setupGroupTypes();
    return d;
}

QStringList shownLines(QWidget *view)
{
    struct Line {
        QPoint at;
        QString text;
    };
    QList<Line> lines;
    for (QWidget *child : view->findChildren<QWidget *>()) {
        // Visibility is judged relative to the view, so the dump also works for a view that is not
        // on screen itself.
        if (!child->isVisibleTo(view))
            continue;
        const QPoint at = child->mapTo(view, QPoint(0, 0));
        if (auto *label = qobject_cast<QLabel *>(child))
            lines.append({at, label->text()});
        else if (child->objectName() == QLatin1String("separator"))
            lines.append({at, QStringLiteral("---")});
    }
    // The sort is stable: entries at the very same point keep the order in which findChildren gave
    // them, so the dump does not vary between runs.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList out;
    for (const Line &l : lines)
        out << l.text;
    return out;
}

}
