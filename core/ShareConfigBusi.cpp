/*
 * Serves share texts and picture addresses from one configuration held in memory. Construction
 * starts with the defaults and replaces them with the stored file if that can be read.
 * checkAndUpdateShareConfig() starts a fetch when the last success is old enough; a good reply
 * updates the configuration in place, is saved, and only then is the time of success recorded.
 */
#include "core/ShareConfigBusi.h"

#include "core/BuildConfig.h"
#include "core/FileManager.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "model/WandeloInfoDetail.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

#include <QDir>

namespace {
const QString kFileName = QStringLiteral("config_share");
const QString kRootKey = QStringLiteral("share_rule");
const QString kMark = QStringLiteral("%@");

QString webAddressOrNothing(const QString &address)
{
    return UrlOpener::isWebAddress(address) ? address.trimmed() : QString();
}
}

const QString ShareConfigBusi::kLastCheckKey = QStringLiteral("last_check_share_config");

ShareConfigBusi::ShareConfigBusi() { loadFromLocal(); }

// The request holds this object as its delegate and may be kept alive elsewhere, so it is detached
// before the object goes.
ShareConfigBusi::~ShareConfigBusi()
{
    if (fetchShareConfigReq_)
        fetchShareConfigReq_->clearDelegatesAndCancel();
}

ShareConfigBusi &ShareConfigBusi::Instance() { return AppContext::instance().single<ShareConfigBusi>(); }

QString ShareConfigBusi::filePath() { return QDir(FileManager::documentsDirectory()).filePath(kFileName); }

void ShareConfigBusi::checkAndUpdateShareConfig()
{
    AppContext &context = AppContext::instance();
    // A time never stored reads as 0, so the first check goes on to fetch. With a last success at
    // 1000000, a check at 1086399 returns and one at 1086400 continues.
    const double last = context.defaults().value(kLastCheckKey).toDouble();
    if (context.clock().nowSeconds() - last < kRefreshIntervalSeconds)
        return;
    if (fetchShareConfigReq_ && fetchShareConfigReq_->isExecuting())
        return;
    fetchShareConfigReq_ = HttpRequest::create(QUrl(BuildConfig::shareConfigUrl()));
    fetchShareConfigReq_->setDelegate(this);
    fetchShareConfigReq_->startAsynchronous();
}

QString ShareConfigBusi::imageUrlForShareAppToWeibo() const { return webAddressOrNothing(shareConfig_.shareAppImgUrl); }

QString ShareConfigBusi::imageUrlForShareRouteEvent() const { return webAddressOrNothing(shareConfig_.shareRouteImgUrl); }

// The two ids are joined without a separator: agency 12 and route 345 end in "xianlu/12345".
// Without an agency the first id is 0.
QString ShareConfigBusi::routeLink(const WandeloInfoDetail &detail)
{
    const int agencyId = detail.travelAgency ? detail.travelAgency->tAgencyId : 0;
    return BuildConfig::siteUrl() + QStringLiteral("xianlu/") + QString::number(agencyId) + QString::number(detail.routeId);
}

QString ShareConfigBusi::fillRouteForm(const QString &form, const QString &title, const QString &link)
{
    // Counting "@" alone as well rejects a form with a further "@", such as a mention, beside its
    // two marks.
    const bool twoMarks = form.count(QLatin1Char('@')) == 2 && form.count(kMark) == 2;
    const QString &used = twoMarks ? form : ShareConfig::kFallbackRouteForm;
    const int first = int(used.indexOf(kMark));
    const int second = int(used.indexOf(kMark, first + kMark.size()));
    // For "A%@B%@C" the marks are at 1 and 4, so the pieces are "A", "B" and "C". Joining pieces,
    // rather than replacing twice, keeps a "%@" inside the title from being taken for the link's
    // place.
    return used.left(first) + title + used.mid(first + kMark.size(), second - first - kMark.size()) + link +
           used.mid(second + kMark.size());
}

QString ShareConfigBusi::contentForShareRouteWithRouteInfo(const WandeloInfoDetail &detail) const
{
    return fillRouteForm(shareConfig_.shareRouteContentForm, detail.routeTitle, routeLink(detail));
}

// No file is the normal first start and is not logged. On each false return the current
// configuration stays as it was.
bool ShareConfigBusi::loadFromLocal()
{
    if (!QFile::exists(filePath()))
        return false;
    const auto stored = KeyedArchive::read(filePath(), kRootKey);
    if (!stored || !stored->canConvert<QVariantMap>() || stored->toMap().isEmpty()) {
        Log::write(QStringLiteral("分享配置文件无法读取, 使用默认配置"));
        return false;
    }
    shareConfig_ = ShareConfig::initWithCoder(stored->toMap());
    return true;
}

bool ShareConfigBusi::saveToLocal() { return KeyedArchive::write(filePath(), kRootKey, shareConfig_.encodeWithCoder()); }

void ShareConfigBusi::requestFinished(HttpRequest *request)
{
    // Ignores a request that is no longer the current one.
    if (request != fetchShareConfigReq_.get())
        return;
    // An error page is no configuration even when its body is a JSON object.
    const int code = request->responseStatusCode() >= 400 ? ReplyWrongShape
                                                          : RespondDataHelper::parseRespondRequest(request, &shareConfig_);
    if (code != 0) {
        Log::write(QStringLiteral("分享配置读取失败, HTTP %1").arg(request->responseStatusCode()));
        return;
    }
    saveToLocal();
    // Written on success only, so after a failure the next check may fetch again at once.
    AppContext::instance().defaults().setValue(kLastCheckKey, AppContext::instance().clock().nowSeconds());
}

void ShareConfigBusi::requestFailed(HttpRequest *request)
{
    if (request != fetchShareConfigReq_.get())
        return;
    Log::write(QStringLiteral("RequestFailed: share configuration, error %1").arg(request->errorCode()));
}
