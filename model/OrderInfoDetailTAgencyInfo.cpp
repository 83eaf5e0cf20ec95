/*
 * Reads the agency part of a detail reply as plain texts; contactTel keeps its blank-separated
 * numbers unsplit.
 */
#include "model/OrderInfoDetailTAgencyInfo.h"

#include "model/OrderFieldReader.h"

OrderInfoDetailTAgencyInfo::OrderInfoDetailTAgencyInfo(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    contactTel = text(dict, QLatin1String("contact_tel"));
    tAgencyName = text(dict, QLatin1String("title"));
    contactQQ = text(dict, QLatin1String("qq"));
}
