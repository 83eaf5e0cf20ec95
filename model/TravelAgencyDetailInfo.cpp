/*
 * Copies an agency's record out of the reply's nested "lxs" object, using the reading rules of
 * TravelAgencyFieldReader.
 */
#include "model/TravelAgencyDetailInfo.h"

#include "model/TravelAgencyFieldReader.h"
#include "platform/HtmlToText.h"

void TravelAgencyDetailInfo::updateWithDictionary(const QJsonObject &root)
{
    const QJsonValue value = root.value(QLatin1String("lxs"));
    // Leaving here keeps the values of an earlier reply. Past this point every field is assigned,
    // so a key missing from "lxs" clears its field to a null text or 0.
    if (!value.isObject())
        return;
    const QJsonObject lxs = value.toObject();
    using R = TravelAgencyFieldReader;
    tAgencyName = R::text(lxs, QLatin1String("title"));
    tAgencyCertStatus = R::integer(lxs, QLatin1String("cert_status"));
    tAgencyLicenseId = R::textNonZero(lxs, QLatin1String("licenseID"));
    tAgencyLegalRepresentive = R::text(lxs, QLatin1String("legal_CEO"));
    tAgencyScopeOfBusiness = R::text(lxs, QLatin1String("business_type"));
    tAgencyAddress = R::text(lxs, QLatin1String("address"));
    tAgencyFax = R::textNonZero(lxs, QLatin1String("fax"));
    tAgencyContactTel = R::textNonZero(lxs, QLatin1String("contact_tel"));
    tAgencyUrl = R::text(lxs, QLatin1String("url"));
    tAgencyEmail = R::text(lxs, QLatin1String("email"));
    tAgencyContactName = R::text(lxs, QLatin1String("contact_name"));
    const QString intro = R::text(lxs, QLatin1String("intro"));
    // A null introduction bypasses the HTML conversion, so an absent text stays null.
    tAgencyIntro = intro.isNull() ? intro : HtmlToText::plainText(intro);
    tAgencyRealTel = R::text(lxs, QLatin1String("real_tel"));
}
