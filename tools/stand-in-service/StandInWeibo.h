#pragma once
#include <QHash>
#include <QList>
#include <QString>

class StandInService;

// The Sina Weibo side of the stand-in: one application (key, secret) and one user from
// data/weibo.json, the authorisation codes and access tokens it issued, the posts it took and
// the result codes tests want the next posts answered with. Module state of the service
// (`call.service->state<StandInWeibo>()`).
class StandInWeibo final {
public:
    struct Post {
        QString path;    // "statuses/update.json" or "statuses/upload_url_text.json"
        QString status;
        QString url;     // the picture address; empty for a text post
        int errorCode = 0;
    };

    explicit StandInWeibo(StandInService &service);

    QString appKey;
    QString appSecret;
    QString uid;
    QString screenName;
    // The redirect address registered for the key; one without a scheme is below the service.
    QString redirectUri;
    [[nodiscard]] QString registeredRedirect(const StandInService &service) const;
    // The last post that was published; null when none.
    [[nodiscard]] const Post *lastPublished() const;
    qint64 tokenLifetime = 157679999;  // seconds, as the service grants
    // The next authorisations answer with the user's refusal instead of a code.
    bool denyAuthorization = false;
    // The result code of each next post, first to last; posts beyond the list succeed.
    QList<int> nextPostCodes;
    // "users/show.json" answers without "screen_name".
    bool hideScreenName = false;

    QHash<QString, QString> codes;    // authorisation code -> redirect address it was issued for
    QHash<QString, qint64> tokens;    // access token -> expiry, epoch seconds
    QList<Post> posts;
};
