#pragma once
#include "platform/WeakDelegate.h"

// Told how the login form ended, with the tag the caller gave it, so that one caller can tell
// apart the reasons it asked for a login. Held weakly: a caller that is gone hears nothing.
class LoginDelegate : public DelegateLifeToken {
public:
    virtual ~LoginDelegate() = default;

    // The user left the form with its back button (sent once the form has closed).
    virtual void loginCancel(int userTag) = 0;
    // A login or auto-login succeeded (sent before the form closes).
    virtual void loginSuccess(int userTag) = 0;
};
