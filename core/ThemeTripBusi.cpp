/*
 * Loads the stored theme categories on construction, decides on request whether they need
 * refreshing, and sends at most one index request at a time. A reply is parsed into the list held
 * in memory, saved, and then announced to the delegate. A failed reply or request is announced as
 * a failure and saves nothing.
 */
#include "core/ThemeTripBusi.h"

#include "core/BusiManager.h"
#include "core/FileManager.h"
#include "core/RespondDataHelper.h"
#include "core/ThemeCalls.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>

ThemeTripBusi::ThemeTripBusi() { loadThemeCategoryFromLocal(); }

ThemeTripBusi::~ThemeTripBusi()
{
    // The request is shared and may outlive this object, so it must drop its delegate pointer
    // here.
    if (request_)
        request_->clearDelegatesAndCancel();
}

ThemeTripBusi &ThemeTripBusi::Instance() { return AppContext::instance().single<ThemeTripBusi>(); }

QString ThemeTripBusi::storePath()
{
    return QDir(FileManager::documentsDirectory()).filePath(QString::fromLatin1(kFileName));
}

bool ThemeTripBusi::saveThemeCategoryToLocal() const
{
    const QVariant value = themeCategoryList_ ? QVariant(themeCategoryList_->encodeWithCoder()) : QVariant();
    return KeyedArchive::write(storePath(), QString::fromLatin1(kRootKey), value);
}

void ThemeTripBusi::loadThemeCategoryFromLocal()
{
    const QString path = storePath();
    // A missing file leaves the list in memory alone, while a file without a map under the root
    // key clears it.
    if (!QFile::exists(path))
        return;
    const auto stored = KeyedArchive::read(path, QString::fromLatin1(kRootKey));
    if (stored && stored->typeId() == QMetaType::QVariantMap)
        themeCategoryList_ = ThemeCategoryList::initWithCoder(stored->toMap());
    else
        themeCategoryList_.reset();
}

bool ThemeTripBusi::needFetchThemeCategoryFromNet()
{
    // This case returns before the date and the run flag are touched, so an empty store stays due
    // on each check.
    if (!themeCategoryList_ || themeCategoryList_->categoryList.isEmpty())
        return true;
    if (refreshedThisRun_)
        return false;
    AppContext &context = AppContext::instance();
    const QString key = QString::fromLatin1(kLastFetchKey);
    const QDateTime now = context.clock().now();
    const QDateTime last = context.defaults().value(key).toDateTime();
    // A refresh 10 days ago is later than now minus 1000 days, so none is due; a missing date is
    // invalid and counts as due.
    if (last.isValid() && last > now.addSecs(-kRefreshAfterSeconds))
        return false;
    context.defaults().setValue(key, now);
    context.defaults().synchronize();
    refreshedThisRun_ = true;
    return true;
}

bool ThemeTripBusi::checkThenFetchThemeCategoryIfNeed()
{
    if (!needFetchThemeCategoryFromNet()) {
        if (ThemeTripBusiDelegate *d = delegate())
            d->dontNeedToUpdateCategory();
        return false;
    }
    if (request_)
        request_->clearDelegatesAndCancel();
    request_ = ThemeCalls::index();
    request_->setDelegate(this);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request_);
    return true;
}

void ThemeTripBusi::requestFinished(HttpRequest *request)
{
    // An answer from a request that has since been replaced is ignored.
    if (request != request_.get())
        return;
    // Moving empties request_, so the delegate may start a new check from its callback, while keep
    // holds this request alive until the method returns.
    const std::shared_ptr<HttpRequest> keep = std::move(request_);
    if (!themeCategoryList_)
        themeCategoryList_.emplace();
    const int code = RespondDataHelper::parseRespondRequest(request, &*themeCategoryList_);
    ThemeTripBusiDelegate *d = delegate();
    if (code != 0) {
        if (d)
            d->fetchThemeTripCategoryFailed();
        return;
    }
    saveThemeCategoryToLocal();
    if (d)
        d->newThemeTripCategoryAvailable();
}

void ThemeTripBusi::requestFailed(HttpRequest *request)
{
    if (request != request_.get())
        return;
    const std::shared_ptr<HttpRequest> keep = std::move(request_);
    Log::write(QStringLiteral("RequestFailed <ThemeTripCategory>: error=%1  url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    if (ThemeTripBusiDelegate *d = delegate())
        d->fetchThemeTripCategoryFailed();
}
