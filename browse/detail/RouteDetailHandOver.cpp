#include "browse/detail/RouteDetailHandOver.h"

#include "platform/AppContext.h"

namespace {
// The program's own hand-overs. The booking form, the login form and the share sheet are not
// part of the program yet; each of them fills in its function here.
ViewController *programBookingForm(const WandeloInfoDetail &) { return nullptr; }

ViewController *programLoginForm(RouteDetailViewController *, int, const QString &) { return nullptr; }

bool programShareSheet(ViewController *, const WandeloInfoDetail &) { return false; }
}

RouteDetailHandOver &RouteDetailHandOver::Instance() { return AppContext::instance().single<RouteDetailHandOver>(); }

ViewController *RouteDetailHandOver::makeBookingForm(const WandeloInfoDetail &detail) const
{
    return bookingForm_ ? bookingForm_(detail) : programBookingForm(detail);
}

ViewController *RouteDetailHandOver::makeLoginForm(RouteDetailViewController *screen, int tag,
                                                   const QString &notice) const
{
    return loginForm_ ? loginForm_(screen, tag, notice) : programLoginForm(screen, tag, notice);
}

bool RouteDetailHandOver::showShareSheet(ViewController *screen, const WandeloInfoDetail &detail) const
{
    return shareSheet_ ? shareSheet_(screen, detail) : programShareSheet(screen, detail);
}
