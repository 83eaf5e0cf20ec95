// The site's own web pages that shared texts link to: its home page for phones ("mobile/") and
// one page per route ("xianlu/<agency id><route id>").
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInService.h"

namespace {

const QString kRoutePages = QStringLiteral("/xianlu/");

StandInReply homePage(const StandInCall &)
{
    return StandInReply::page(QStringLiteral("Pelm旅游网"),
                              QStringLiteral("<h3>Pelm旅游网</h3><p>130万条旅游线路，总有一条适合您。</p>"));
}

// The link names the route by its agency's id followed by its own.
StandInReply routePage(const StandInCall &call)
{
    const QString link = call.path.mid(kRoutePages.size());
    for (const StandInRoute &route : call.service->state<RouteCatalog>().routes()) {
        if (link != QString::number(route.agencyId) + QString::number(route.id))
            continue;
        return StandInReply::page(route.title,
                                  QStringLiteral("<h3>%1</h3><p>%2出发，%3日游</p><p>Pelm价 ¥%4</p>")
                                      .arg(route.title.toHtmlEscaped(), route.fromCity.toHtmlEscaped())
                                      .arg(route.days)
                                      .arg(route.pelmPrice));
    }
    return StandInReply::page(QStringLiteral("Pelm旅游网"), QStringLiteral("<p>这条线路已下线</p>"), 404);
}

}

void registerSiteApi(StandInService &service)
{
    service.registerPath(QStringLiteral("/"), homePage);
    service.registerPath(QStringLiteral("/mobile/"), homePage);
    service.registerPathPrefix(kRoutePages, routePage);
}
