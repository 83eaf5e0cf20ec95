#pragma once

// Result codes of the reply envelope and the service's "error" values that several screens read.
// A parse entry point returns one of these or another integer the service sent.
enum ReplyCode : int {
    ReplyOk = 0,
    ReplyWrongShape = -1,     // a JSON root of the wrong shape
    ReplyCodeNotNumber = -7772, // an "error" or "ok" that is no number (null, array, object, other text)
    ReplyEmptyBody = -7770,   // the reply body is empty
    ReplyNotJson = -7771,     // the reply body is not JSON
    ReplyNotLoggedIn = 102,   // the call needs a login: re-send after auto-login
    ReplyBusy = 103,          // the service is busy: re-send
    ReplyBusyAgain = 203,     // the service is busy (second form): re-send
    ReplyBadParameter = 202,  // the parameters were refused
    ReplyNotFound = 204,      // nothing answers the call (no such route, no routes of a theme)
    ReplyRouteMissing = 205,  // the route does not exist
    ReplyNoPriceType = 206,   // the price kind does not exist
    ReplyRouteExpired = 207,  // the route has expired
    ReplyNoPriceList = 208,   // the route has no price list
    ReplyNoPage = 501,        // a paged list has no such page / nothing at all
    ReplyPageMissing = 502,
    ReplyPageFailed = 503,
    ReplyPageOther = 504,
    ReplyLoginRepeated = 406, // a login for a session that is logged in already: also a success
};

[[nodiscard]] constexpr bool isBusyReply(int code) { return code == ReplyBusy || code == ReplyBusyAgain; }
