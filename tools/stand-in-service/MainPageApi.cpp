// ios_config / recommend_photots (the main page's banners) and the version file.
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>

namespace {

// data/main_page_ads.json {"ads":[{title, img, zone_id}]}: answered as a JSON array whose
// picture addresses are absolute ("img" relative to this service, the files under data/static/)
StandInReply recommendPhotos(const StandInCall &call)
{
    StandInService &service = *call.service;
    const QJsonDocument doc = service.readJson(QStringLiteral("main_page_ads.json"));
    if (!doc.isObject())
        return StandInReply::raw(500, "main_page_ads.json is missing or not an object", "text/plain; charset=utf-8");
    QJsonArray ads;
    for (const QJsonValue &v : doc.object().value(QStringLiteral("ads")).toArray()) {
        QJsonObject ad = v.toObject();
        const QString img = ad.value(QStringLiteral("img")).toString();
        if (!img.isEmpty() && !img.contains(QStringLiteral("://")))
            ad.insert(QStringLiteral("img"), service.baseUrl() + img);
        ads.append(ad);
    }
    return StandInReply::raw(200, QJsonDocument(ads).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

// data/version.json as it stands: latest_version, latest_ver_link, update_tips, rating_notice_freq
StandInReply versionFile(const StandInCall &call)
{
    const QJsonDocument doc = call.service->readJson(QStringLiteral("version.json"));
    if (!doc.isObject())
        return StandInReply::raw(404, "<html><body>not found</body></html>", "text/html; charset=utf-8");
    return StandInReply::raw(200, doc.toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

}

void registerMainPageApi(StandInService &service)
{
    service.registerMethod(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), recommendPhotos);
    // The application's setting names the address; both forms in use are answered.
    service.registerPath(QStringLiteral("/version.json"), versionFile);
    service.registerPath(QStringLiteral("/ios_update/wandelo/version"), versionFile);
}
