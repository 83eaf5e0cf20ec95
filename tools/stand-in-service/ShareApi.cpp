// The share configuration file and "guestbook", the feedback of the "more" screen.
#include "StandInApis.h"
#include "StandInService.h"

namespace {

// data/share_config.json, picture addresses made absolute (relative ones name this service) and
// "{base}" in its texts replaced by the address the service listens on
StandInReply shareConfigFile(const StandInCall &call)
{
    const QJsonDocument doc = call.service->readJson(QStringLiteral("share_config.json"));
    if (!doc.isObject())
        return StandInReply::raw(404, "<html><body>not found</body></html>", "text/html; charset=utf-8");
    QJsonObject config = doc.object();
    for (auto it = config.begin(); it != config.end(); ++it)
        if (it->isString())
            *it = it->toString().replace(QStringLiteral("{base}"), call.service->baseUrl());
    for (const QString &key : {QStringLiteral("share_app_img_url"), QStringLiteral("share_route_img_url")}) {
        const QString address = config.value(key).toString();
        if (!address.isEmpty() && !address.contains(QStringLiteral("://")))
            config.insert(key, call.service->baseUrl() + address);
    }
    return StandInReply::raw(200, QJsonDocument(config).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

// Feedback taken so far; one comment per three minutes.
struct StandInGuestbook {
    struct Entry {
        QString content;
        QString app;
        QString contact;
        qint64 time = 0;
    };
    QList<Entry> entries;
};

constexpr qint64 kFeedbackIntervalSeconds = 180;

// form POST "content", "app", "contact": {"ok":1} taken, 2 empty comment, 3 within three minutes
StandInReply guestbook(const StandInCall &call)
{
    auto &book = call.service->state<StandInGuestbook>();
    const QString content = call.field(QStringLiteral("content")).trimmed();
    if (content.isEmpty())
        return StandInReply::json({{QStringLiteral("ok"), 2}});
    const qint64 now = call.service->nowSecs();
    if (!book.entries.isEmpty() && now - book.entries.last().time < kFeedbackIntervalSeconds)
        return StandInReply::json({{QStringLiteral("ok"), 3}});
    book.entries.append({call.field(QStringLiteral("content")), call.field(QStringLiteral("app")),
                         call.field(QStringLiteral("contact")), now});
    return StandInReply::json({{QStringLiteral("ok"), 1}});
}

}

void registerShareApi(StandInService &service)
{
    service.registerPath(QStringLiteral("/app_config/wandelo/config_share"), shareConfigFile);
    service.registerMethod(QStringLiteral("ios_account"), QStringLiteral("guestbook"), guestbook);
}
