#pragma once
#include <QJsonObject>
#include <QString>

// The full record of one travel agency shown by the agency detail screen ("lxs_show").
class TravelAgencyDetailInfo final {
public:
    // Takes every field from the root's "lxs" object; a root without one changes nothing.
    // The introduction comes as HTML and is kept as plain text.
    void updateWithDictionary(const QJsonObject &root);

    QString tAgencyName;               // "title"
    int tAgencyCertStatus = 0;         // "cert_status": 2 or more = certified
    QString tAgencyLicenseId;          // "licenseID" (the number 0 counts as absent)
    QString tAgencyLegalRepresentive;  // "legal_CEO"
    QString tAgencyScopeOfBusiness;    // "business_type"
    QString tAgencyAddress;            // "address"
    QString tAgencyFax;                // "fax" (the number 0 counts as absent)
    QString tAgencyContactTel;         // "contact_tel" (the number 0 counts as absent)
    QString tAgencyUrl;                // "url"
    QString tAgencyEmail;              // "email"
    QString tAgencyContactName;        // "contact_name"
    QString tAgencyIntro;              // "intro", as plain text
    QString tAgencyRealTel;            // "real_tel": the number the call button dials
};
