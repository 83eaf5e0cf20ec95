/*
 * Sends the login request without a screen, waits for its delegate and lets the reply fill the
 * shared UserInfo.
 */
#include "support/OnlineTestSupport.h"

#include "core/BusiManager.h"
#include "core/Config.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "core/ServiceCall.h"

#include <QtTest>

int logInThroughService(const QString &user, const QString &password)
{
    // The waiter is on the stack and must outlive the request's callbacks.
    AnswerWaiter waiter;
    auto r = ServiceCalls::request(ServiceCall::CheckLogin);
    r->setPostValue(QStringLiteral("username"), user);
    r->setPostValue(QStringLiteral("password"), password);
    r->setDelegate(&waiter);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
    // A timeout and a failed request both give -1, before any parsing.
    if (!QTest::qWaitFor([&] { return waiter.answered; }, 10000) || waiter.failed)
        return -1;
    return RespondDataHelper::parseLoginRespondRequest(r.get(), &UserInfo::Instance());
}

bool logInDemoUser()
{
    return logInThroughService(QStringLiteral("13800138000"), QStringLiteral("demo1234")) == 0 && UserInfo::Instance().uid == 1001;
}

bool logInDemoUserOnDevice()
{
    if (!logInDemoUser())
        return false;
    // Set only after success, so a failed login leaves the flag untouched.
    Config::Instance().setLogined(true);
    return true;
}
