#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The short record of one travel agency: built from the agency object of a route detail reply
// or from a row of the agency list reply, copied freely, and archived with a cached route detail.
class TravelAgencySummaryInfo final {
public:
    TravelAgencySummaryInfo() = default;

    // From the "lxs" object of a route detail: name, address, id, contact, telephones, fax, e-mail.
    [[nodiscard]] static TravelAgencySummaryInfo withRouteDetailTAgencyDictionary(const QJsonObject &dict);
    // From a row of the agency list: id, picture, name, web page, contact name and telephone.
    [[nodiscard]] static TravelAgencySummaryInfo withTravelAgencyListCellDictionary(const QJsonObject &dict);

    // Keyed archive form: "tAgencyID" (integer) and one text per present field.
    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static TravelAgencySummaryInfo initWithCoder(const QVariantMap &coder);

    bool operator==(const TravelAgencySummaryInfo &other) const = default;

    QString tAgencyName;
    int tAgencyId = 0;
    QString tAgencyAddr;
    QString tAgencyContactName;
    QString tAgencyFax;
    QString tAgencyContactTel;
    QString tAgencyEmail;
    QString tAgencyRealTel;   // the number a call button dials
    QString tAgencyImgUrl;
    QString tAgencyDetailUrl; // kept, not shown
};
