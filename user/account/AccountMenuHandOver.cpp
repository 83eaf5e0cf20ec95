/*
 * Fetches the one shared hand-over object from the application context.
 */
#include "user/account/AccountMenuHandOver.h"

#include "platform/AppContext.h"

AccountMenuHandOver &AccountMenuHandOver::Instance() { return AppContext::instance().single<AccountMenuHandOver>(); }
