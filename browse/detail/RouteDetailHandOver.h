#pragma once
#include <QString>
#include <functional>

class RouteDetailViewController;
class ViewController;
class WandeloInfoDetail;

// Where the route detail screen hands over to screens made elsewhere in the program: the
// booking form, the login form and the share sheet. A hand-over whose screen the program does
// not have yet answers "not available" (null or false); the route detail screen then carries on
// as if the user had not gone on (a login that is not available counts as a cancelled one).
// Program singleton; tests may put stand-ins in place of the program's own hand-overs.
class RouteDetailHandOver final {
public:
    using BookingForm = std::function<ViewController *(const WandeloInfoDetail &detail)>;
    using LoginForm = std::function<ViewController *(RouteDetailViewController *screen, int tag, const QString &notice)>;
    using ShareSheet = std::function<bool(ViewController *screen, const WandeloInfoDetail &detail)>;

    static RouteDetailHandOver &Instance();

    // The booking form for the route; the screen presents it in a navigation controller of its
    // own. Null while there is none.
    [[nodiscard]] ViewController *makeBookingForm(const WandeloInfoDetail &detail) const;
    // The login form that shows the notice and reports to the screen's loginSuccess or
    // loginCancel with the tag; presented like the booking form. The form holds the screen
    // weakly (QPointer): a screen that has gone hears nothing. Null while there is none.
    [[nodiscard]] ViewController *makeLoginForm(RouteDetailViewController *screen, int tag,
                                                const QString &notice) const;
    // Offers the ways of sharing the route over the screen; false while there are none.
    bool showShareSheet(ViewController *screen, const WandeloInfoDetail &detail) const;

    // Stand-ins for the hand-overs; an empty function puts the program's own back.
    void setBookingForm(BookingForm form) { bookingForm_ = std::move(form); }
    void setLoginForm(LoginForm form) { loginForm_ = std::move(form); }
    void setShareSheet(ShareSheet sheet) { shareSheet_ = std::move(sheet); }

private:
    BookingForm bookingForm_;
    LoginForm loginForm_;
    ShareSheet shareSheet_;
};
