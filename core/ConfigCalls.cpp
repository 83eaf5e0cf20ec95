/*
 * Builds the configuration requests without starting them; delegate, tag and sending are left to
 * the caller.
 */
#include "core/ConfigCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> ConfigCalls::apiToken(const QString &account, const QString &passwordDigest)
{
    auto r = ServiceCalls::request(ServiceCall::GetToken);
    // The account and digest go in as post fields, not address parameters; the digest is passed on
    // as received.
    r->setPostValue(QStringLiteral("username"), account);
    r->setPostValue(QStringLiteral("password"), passwordDigest);
    return r;
}

std::shared_ptr<HttpRequest> ConfigCalls::businessConfiguration() { return ServiceCalls::request(ServiceCall::GetConfig); }

std::shared_ptr<HttpRequest> ConfigCalls::recommendedPictures() { return ServiceCalls::request(ServiceCall::RecommendPhotos); }
