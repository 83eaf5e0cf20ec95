#include "support/OnlineTestSupport.h"

#include "core/BusiManager.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "core/ServiceCall.h"

#include <QtTest>

bool logInDemoUser()
{
    AnswerWaiter waiter;
    auto r = HttpRequest::createForm(ServiceCalls::url(ServiceCall::CheckLogin));
    r->setPostValue(QStringLiteral("username"), QStringLiteral("13800138000"));
    r->setPostValue(QStringLiteral("password"), QStringLiteral("demo1234"));
    r->setDelegate(&waiter);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
    if (!QTest::qWaitFor([&] { return waiter.answered; }, 10000) || waiter.failed)
        return false;
    return RespondDataHelper::parseLoginRespondRequest(r.get(), &UserInfo::Instance()) == 0 && UserInfo::Instance().uid == 1001;
}
