/*
 * Runs one version-file request at a time and turns its end into a single delegate call. The reply
 * fills updateInfo_, which hasNewVersion then judges; an error status, an unreadable body or a
 * failed request ends in netError instead. Callbacks from a request other than the current one are
 * ignored.
 */
#include "core/UpdateBusi.h"

#include "core/BuildConfig.h"
#include "core/RespondDataHelper.h"
#include "platform/AppContext.h"
#include "platform/Log.h"

UpdateBusi::~UpdateBusi()
{
    if (fetchLatestVersionInfoReq_)
        fetchLatestVersionInfoReq_->clearDelegatesAndCancel();
}

UpdateBusi &UpdateBusi::Instance() { return AppContext::instance().single<UpdateBusi>(); }

void UpdateBusi::fetchLatestVersionInfo()
{
    if (fetchLatestVersionInfoReq_)
        fetchLatestVersionInfoReq_->clearDelegatesAndCancel();
    fetchLatestVersionInfoReq_ = HttpRequest::create(QUrl(BuildConfig::versionFileUrl()));
    fetchLatestVersionInfoReq_->setDelegate(this);
    fetchLatestVersionInfoReq_->startAsynchronous();
}

QString UpdateBusi::getLatestVersionStoreLink() const
{
    // A missing link becomes an empty string, which isUsableStoreLink rejects for want of a host,
    // so callers get empty text in both cases.
    const QString link = updateInfo_.latestVerLink.value_or(QString()).trimmed();
    return UpdateInfo::isUsableStoreLink(link) ? link : QString();
}

void UpdateBusi::setDelegate(UpdateBusiDelegate *delegate)
{
    delegate_.reset(delegate);
}

UpdateBusiDelegate *UpdateBusi::delegate() const
{
    return delegate_.get();
}

void UpdateBusi::requestFinished(HttpRequest *request)
{
    if (request != fetchLatestVersionInfoReq_.get())
        return;
    // An error status is a failed fetch even when its body happens to be a JSON object.
    const bool httpError = request->responseStatusCode() >= 400;
    // With an error status, say 404, the parser is not run, so updateInfo_ keeps what an earlier
    // file said.
    const int code = httpError ? ReplyWrongShape
                               : RespondDataHelper::parseFetchUpdVersionInfoRequest(request, &updateInfo_);
    UpdateBusiDelegate *d = delegate();
    if (code != ReplyOk) {
        Log::write(QStringLiteral("版本信息读取失败, HTTP %1").arg(request->responseStatusCode()));
        if (d)
            d->netError();
        return;
    }
    // Without a delegate the parsed result still stays in updateInfo_ for isNewVersionAvailable.
    if (!d)
        return;
    if (updateInfo_.hasNewVersion())
        d->newVersionAvailable();
    else
        d->noNewVersionAvailable();
}

void UpdateBusi::requestFailed(HttpRequest *request)
{
    if (request != fetchLatestVersionInfoReq_.get())
        return;
    Log::write(QStringLiteral("RequestFailed: version file, error %1").arg(request->errorCode()));
    if (UpdateBusiDelegate *d = delegate())
        d->netError();
}
