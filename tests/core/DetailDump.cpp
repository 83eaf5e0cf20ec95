/*
 * Turns a route detail into plain text, one labelled line per value, so that two details can be
 * compared as strings. Plain fields come first, then the schedule, booking guide and price lists,
 * then the travel agency and the section numbers. Lines are gathered in a string list and joined
 * at the end. The order of the lines and their exact wording are part of the result, so a change
 * to either alters the text for every detail.
 */
#include "DetailDump.h"

#include <QStringList>

namespace {
// The null test must come first, because a null string also counts as empty and would otherwise
// print as a pair of quotes. Quotes or line breaks inside the text are not escaped.
QString text(const QString &s) { return s.isNull() ? QStringLiteral("(absent)") : QLatin1Char('"') + s + QLatin1Char('"'); }
// Six significant digits, with a point whatever the locale: 1299.5 stays 1299.5, but 1234567
// becomes 1.23457e+06, so prices that differ only beyond the sixth digit look alike.
QString num(double d) { return QString::number(d); }
}

QString dumpDetail(const WandeloInfoDetail &d)
{
    QStringList out;
    out << QStringLiteral("routeId: %1").arg(d.routeId) << QStringLiteral("routeTitle: ") + text(d.routeTitle)
        << QStringLiteral("routeOrgPrice: ") + num(d.routeOrgPrice)
        << QStringLiteral("routePELMPrice: ") + num(d.routePELMPrice)
        << QStringLiteral("routeDayCount: %1").arg(d.routeDayCount)
        << QStringLiteral("routeDepartDay: %1").arg(d.routeDepartDay)
        << QStringLiteral("routeTraffic: ") + text(d.routeTraffic)
        << QStringLiteral("routeThumbImg: ") + text(d.routeThumbImg)
        << QStringLiteral("routeSpecial: ") + text(d.routeSpecial)
        << QStringLiteral("routeForwardBookDays: %1").arg(d.routeForwardBookDays)
        << QStringLiteral("routeType2: %1").arg(d.routeType2) << QStringLiteral("routeFavID: %1").arg(d.routeFavID)
        << QStringLiteral("routeHits: %1").arg(d.routeHits)
        << QStringLiteral("routeDepartCity: ") + text(d.routeDepartCity)
        << QStringLiteral("routeExpired: ") + (d.routeExpired ? QStringLiteral("yes") : QStringLiteral("no"));
    out << QStringLiteral("routeSchedule:");
    for (const RouteSchedule &s : d.routeSchedule) {
        // Three fixed positions, with a dash for a missing meal: breakfast and supper without
        // lunch give B-S. The first character is wrapped in a QString so that the plus signs join
        // text.
        const QString meals = QString(s.hasBreakfast ? QLatin1Char('B') : QLatin1Char('-'))
            + (s.hasLunch ? QLatin1Char('L') : QLatin1Char('-')) + (s.hasSupper ? QLatin1Char('S') : QLatin1Char('-'));
        // The texts go in through one arg call with four values, which fills %2 to %5 in a single
        // pass. Chained calls would take a %3 inside a title for a placeholder.
        out << QStringLiteral("  day %1 title %2 content %3 lodging %4 meals %5")
                   .arg(s.scheduleDayIndex)
                   .arg(text(s.scheduleTitle), text(s.scheduleContent), text(s.scheduleAccommodationInfo), meals);
    }
    out << QStringLiteral("routeBookGuide:");
    for (const RouteBookGuide &g : d.routeBookGuide)
        out << QStringLiteral("  %1: %2").arg(text(g.guideTitle), text(g.guideDescribe));
    out << QStringLiteral("routePriceDetail:");
    for (const RoutePriceDetail &p : d.routePriceDetail)
        out << QStringLiteral("  %1: %2").arg(text(p.routeType2Name), text(p.routePriceDetail));
    // The agency is optional. Without one a single line says none, so a missing agency differs
    // from one whose texts are absent.
    if (const auto &a = d.travelAgency) {
        out << QStringLiteral("travelAgency: id %1").arg(a->tAgencyId) << QStringLiteral("  name ") + text(a->tAgencyName)
            << QStringLiteral("  address ") + text(a->tAgencyAddr)
            << QStringLiteral("  contact ") + text(a->tAgencyContactName)
            << QStringLiteral("  contactTel ") + text(a->tAgencyContactTel) << QStringLiteral("  fax ") + text(a->tAgencyFax)
            << QStringLiteral("  email ") + text(a->tAgencyEmail) << QStringLiteral("  realTel ") + text(a->tAgencyRealTel)
            << QStringLiteral("  picture ") + text(a->tAgencyImgUrl);
    } else {
        out << QStringLiteral("travelAgency: none");
    }
    QStringList sections;
    // The numbers keep their stored order, so a reordered section list shows up as a difference.
    for (int g : d.routeGroupTypeInfo)
        sections << QString::number(g);
    out << QStringLiteral("sections: ") + sections.join(QLatin1Char(' '));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
