/*
 * Keeps built_ as an unsent template and sends copies of it, so a resend starts without the
 * earlier token. A busy resend may be repeated, but the one after auto-login happens once until
 * start or clear resets the flag.
 */
#include "core/RequestSlot.h"

#include "core/BusiManager.h"
#include "platform/HttpRequest.h"

RequestSlot::~RequestSlot() { clear(); }

void RequestSlot::start(std::shared_ptr<HttpRequest> request, HttpRequestDelegate *delegate, int tag)
{
    clear();
    if (!request)
        return;
    request->setDelegate(delegate);
    request->setTag(tag);
    // Copied after the delegate and tag are set, so resends carry both.
    built_ = request->copy();
    current_ = std::move(request);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(current_);
}

void RequestSlot::resend()
{
    if (!built_)
        return;
    if (current_)
        current_->clearDelegatesAndCancel();
    current_ = built_->copy();
    BusiManager::Instance().startHttpRequestWithAutoApiToken(current_);
}

bool RequestSlot::resendAfterAutoLogin()
{
    if (!built_ || resentAfterAutoLogin_)
        return false;
    auto again = built_->copy();
    // If the start is refused, the current request and the flag stay as they were.
    if (!BusiManager::Instance().startHttpRequestWithAutoLogin(again))
        return false;
    resentAfterAutoLogin_ = true;
    if (current_)
        current_->clearDelegatesAndCancel();
    current_ = std::move(again);
    return true;
}

void RequestSlot::clear()
{
    if (current_)
        current_->clearDelegatesAndCancel();
    current_.reset();
    built_.reset();
    resentAfterAutoLogin_ = false;
}
