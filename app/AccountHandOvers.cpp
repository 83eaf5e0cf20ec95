#include "app/AccountHandOvers.h"

#include "browse/citypicker/CityPickerController.h"
#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewController.h"
#include "browse/mainpage/MainPageHandOver.h"
#include "model/CityTable.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/account/AccountMgrViewContrller.h"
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

// Hands the city chosen in a picker to the screen that asked; lives as long as the picker.
class CityPickerRelay final : public QObject, public CityPickerDelegate {
public:
    CityPickerRelay(std::function<void(const CityInfoPtr &)> chosen, QObject *picker)
        : QObject(picker), chosen_(std::move(chosen))
    {
    }
    void CityPickerDidSelected(const CityInfoPtr &city) override
    {
        if (chosen_)
            chosen_(city);
    }

private:
    std::function<void(const CityInfoPtr &)> chosen_;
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
    MainPageHandOver::Instance().set(MainPageHandOver::AccountMenu, [] { return new AccountMgrViewContrller; });
    AccountMenuHandOver::Instance().setCityPicker(
        [](const QString &title, std::function<void(const CityInfoPtr &)> chosen) -> ViewController * {
            auto *picker = new CityPickerController(CityTable::Instance(), title);
            picker->setDelegate(new CityPickerRelay(std::move(chosen), picker));
            return picker;
        });
}
