#pragma once
#include "platform/HttpRequest.h"

#include <QString>

// Helpers of the suites that talk to the stand-in service over HTTP.

// Waits for one request's answer.
class AnswerWaiter final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *) override { answered = true; }
    void requestFailed(HttpRequest *) override
    {
        answered = true;
        failed = true;
    }
    bool answered = false;
    bool failed = false;
};

// Logs the user in through "check_login" without a screen: the reply's code, -1 when none came.
int logInThroughService(const QString &user, const QString &password);
// Logs the demo user 13800138000 (uid 1001) in that way; false when it failed.
bool logInDemoUser();
// The same, with the device marked logged in as the login form leaves it.
bool logInDemoUserOnDevice();
