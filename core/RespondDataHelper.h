#pragma once
#include "core/ReplyCode.h"
#include "core/RespondDataRoot.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class HttpRequest;
struct tagAPIToken;
class UserInfo;
class BusiDataDefine;
class MainPageAdList;
class WandeloList;
class WandeloPickInfo;
class WandeloInfoDetail;
class WandeloFavList;
class TravelAgencyList;
class TravelAgencyDetailInfo;
class ThemeCategoryList;
class ThemeTripObject;
class ThemeTripSpecial;
class UpdateInfo;
class ShareConfig;
struct OrderCreateInfo;
struct OrderPriceType;
struct OrderCommitResult;
struct OrderInfoDetail;
struct OrderInfoList;

// Turns a finished request into a result code and, on success, fills one model from the reply.
// Codes (ReplyCode): ReplyOk, ReplyEmptyBody, ReplyNotJson, ReplyWrongShape for a root of the
// wrong shape, otherwise the reply's integer "error" (account replies: also its "ok").
class RespondDataHelper final {
public:
    // Envelope.
    static int parseJsonData(const QByteArray &json, RespondDataRoot &root);
    static int parseJsonData(const QString &json, RespondDataRoot &root);
    static int parseRespondRequest(HttpRequest *request, RespondDataRoot &root);
    static int commonParseAccountMgrRequestRsp(HttpRequest *request, const QString &noticeTitle);

    // The standard rule of a typed entry point: envelope, then the model from an object root.
    // A root that is not an object gives -1; a code other than 0 is logged with logFormat ("%d").
    static int parseObjectReply(HttpRequest *request, const char *logFormat,
                                const std::function<void(const QJsonObject &)> &fill);
    // The configuration-file rule: more than 4 bytes, JSON, an object; else -1.
    static int parseConfigFile(HttpRequest *request, const std::function<void(const QJsonObject &)> &fill);
    static int parseConfigFileData(const QByteArray &body, const std::function<void(const QJsonObject &)> &fill);

    // Account replies (the common account rule).
    static int parseAccountGetAuthCodeRespondRequest(HttpRequest *request);
    static int parseSignupRespondRequest(HttpRequest *request);
    static int parseResetPswRespondRequest(HttpRequest *request);
    static int parseChangePswRespondRequest(HttpRequest *request);
    static int parseSaveUserInfoRespondRequest(HttpRequest *request);
    static int parseFeedbackRespondRequest(HttpRequest *request);
    // The cancel reply: the envelope's code when it is not 0 (a failure whatever its value),
    // else the root's "ok" value; okRead tells which of the two the code is.
    static int parseCancelOrderRespondRequest(HttpRequest *request, bool *okRead = nullptr);

    // Request road and login.
    static int parseRespondRequest(HttpRequest *request, tagAPIToken *token);
    // 0 and 406 (a repeated login) fill the user from the reply.
    static int parseLoginRespondRequest(HttpRequest *request, UserInfo *userInfo);
    // The profile reply: its "userinfo" into the user (and the archive); a "field" array is
    // stored as the user's editable fields and handed back by its texts.
    static int parseProfileRespondRequest(HttpRequest *request, UserInfo *userInfo,
                                          std::optional<QStringList> *editableFields);

    // Business configuration.
    static int parseRespondRequest(HttpRequest *request, BusiDataDefine *config);
    static int parseJsonDataString(const QString &json, BusiDataDefine *config);

    // Route lists and agencies.
    static int parseRespondRequest(HttpRequest *request, WandeloList *list);
    static int parseRespondRequest(HttpRequest *request, WandeloPickInfo *pickInfo);
    static int parseRespondRequest(HttpRequest *request, TravelAgencyList *list);
    static int parseRespondRequest(HttpRequest *request, TravelAgencyDetailInfo *detail);

    // Themed trips: the category list (an array root), a theme page and a theme special.
    static int parseRespondRequest(HttpRequest *request, ThemeCategoryList *list);
    static int parseRespondRequest(HttpRequest *request, ThemeTripObject *theme);
    static int parseRespondRequest(HttpRequest *request, ThemeTripSpecial *special);

    // Route detail and favourites.
    static int parseRespondRequest(HttpRequest *request, WandeloInfoDetail *detail);
    static int parseRespondRequest(HttpRequest *request, WandeloFavList *list);

    // Booking and orders. The price list's root is an array: another root without an error
    // is a success that leaves the type's dated prices as they were.
    static int parseRespondRequest(HttpRequest *request, OrderCreateInfo *orderInfo);
    static int parseRespondRequest(HttpRequest *request, OrderPriceType *priceType);
    static int parseRespondRequest(HttpRequest *request, OrderCommitResult *result);
    static int parseRespondRequest(HttpRequest *request, OrderInfoDetail *detail);
    static int parseRespondRequest(HttpRequest *request, OrderInfoList *list);

    // Main page.
    static int parseRespondRequest(HttpRequest *request, MainPageAdList *list);
    static int parseFetchUpdVersionInfoRequest(HttpRequest *request, UpdateInfo *info);

    // Share configuration file (no envelope).
    static int parseRespondRequest(HttpRequest *request, ShareConfig *config);
};
