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

// Logs the demo user 13800138000 (uid 1001) in through "check_login"; false when it failed.
bool logInDemoUser();
