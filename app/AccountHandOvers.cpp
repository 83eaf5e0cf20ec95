#include "app/AccountHandOvers.h"

#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewController.h"
#include "user/account/LoginViewController.h"

#include <QPointer>

namespace {

// Passes the login form's outcome on to the route detail screen that asked, while it is there.
// It lives as long as the form it belongs to.
class RouteDetailLoginRelay final : public QObject, public LoginDelegate {
public:
    RouteDetailLoginRelay(RouteDetailViewController *screen, QObject *form) : QObject(form), screen_(screen) {}

    void loginSuccess(int userTag) override
    {
        if (screen_)
            screen_->loginSuccess(userTag);
    }
    void loginCancel(int userTag) override
    {
        if (screen_)
            screen_->loginCancel(userTag);
    }

private:
    QPointer<RouteDetailViewController> screen_;
};

}

void installAccountHandOvers()
{
    RouteDetailHandOver::Instance().setLoginForm(
        [](RouteDetailViewController *screen, int tag, const QString &notice) -> ViewController * {
            auto *form = new LoginViewController;
            form->setDelegate(new RouteDetailLoginRelay(screen, form));
            form->setUserTag(tag);
            form->setNoticeText(notice);
            return form;
        });
}
