// One fuzz target per typed reply parser; FUZZ_ENTRY names the parser this binary runs.
#include "FuzzContext.h"

#include "core/APIToken.h"
#include "core/BusiDataDefine.h"
#include "core/ShareConfig.h"
#include "core/RespondDataHelper.h"
#include "core/UpdateInfo.h"
#include "core/UserInfo.h"
#include "model/MainPageAdList.h"
#include "model/OrderCommitResult.h"
#include "model/OrderCreateInfo.h"
#include "model/OrderInfoDetail.h"
#include "model/OrderInfoList.h"
#include "model/OrderPriceType.h"
#include "model/ThemeCategoryList.h"
#include "model/ThemeTripObject.h"
#include "model/ThemeTripSpecial.h"
#include "model/TravelAgencyDetailInfo.h"
#include "model/TravelAgencyList.h"
#include "model/WandeloFavList.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloList.h"
#include "model/WandeloPickInfo.h"
#include "platform/HttpRequest.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace {

using Entry = void (*)(HttpRequest *request, const QByteArray &body);

// Serves the models that parseRespondRequest can fill directly. Each instantiation has the Entry
// signature, so it can stand in the table; the body goes unused because the request already
// carries it.
template <class Model>
void typed(HttpRequest *request, const QByteArray &)
{
    // A new model for each input keeps one reply's fields from affecting the next, so a crash can
    // be repeated from its input alone.
    Model model;
    RespondDataHelper::parseRespondRequest(request, &model);
}

// Parses the raw body without going through the request, which reaches the envelope parser with no
// typed model behind it.
void envelope(HttpRequest *, const QByteArray &body)
{
    RespondDataRoot root;
    RespondDataHelper::parseJsonData(body, root);
}

void token(HttpRequest *request, const QByteArray &)
{
    tagAPIToken t;
    RespondDataHelper::parseRespondRequest(request, &t);
}

void login(HttpRequest *request, const QByteArray &)
{
    // A local user rather than UserInfo::Instance(), so the object starts from its constructor's
    // state for each input.
    UserInfo user;
    RespondDataHelper::parseLoginRespondRequest(request, &user);
}

void profile(HttpRequest *request, const QByteArray &)
{
    UserInfo user;
    // Starts without a value and is filled, if at all, by the parser.
    std::optional<QStringList> fields;
    RespondDataHelper::parseProfileRespondRequest(request, &user, &fields);
}

void config(HttpRequest *request, const QByteArray &)
{
    BusiDataDefine define;
    RespondDataHelper::parseRespondRequest(request, &define);
}

void version(HttpRequest *request, const QByteArray &)
{
    UpdateInfo info;
    RespondDataHelper::parseFetchUpdVersionInfoRequest(request, &info);
}

// These three parsers take no model, so one target runs them in turn over the same request; a
// crash in the first hides the other two for that input.
void account(HttpRequest *request, const QByteArray &)
{
    RespondDataHelper::parseSignupRespondRequest(request);
    RespondDataHelper::parseChangePswRespondRequest(request);
    RespondDataHelper::parseCancelOrderRespondRequest(request);
}

struct Target {
    const char *name;
    Entry entry;
};

// The names must match the FUZZ_ENTRY values given to the build and stay unique, since the first
// match wins.
constexpr Target kTargets[] = {
    {"envelope", envelope},
    {"token", token},
    {"login", login},
    {"config", config},
    {"version", version},
    {"account", account},
    {"route_list", typed<WandeloList>},
    {"pick_info", typed<WandeloPickInfo>},
    {"route_detail", typed<WandeloInfoDetail>},
    {"agency_list", typed<TravelAgencyList>},
    {"agency_detail", typed<TravelAgencyDetailInfo>},
    {"ads", typed<MainPageAdList>},
    {"fav_list", typed<WandeloFavList>},
    {"profile", profile},
    {"order_add", typed<OrderCreateInfo>},
    {"price_list", typed<OrderPriceType>},
    {"order_result", typed<OrderCommitResult>},
    {"order_detail", typed<OrderInfoDetail>},
    {"order_list", typed<OrderInfoList>},
    {"theme_categories", typed<ThemeCategoryList>},
    {"theme_trip", typed<ThemeTripObject>},
    {"theme_special", typed<ThemeTripSpecial>},
    {"share_config", typed<ShareConfig>},
};

// Finds the parser by exact name: "ads" gives typed<MainPageAdList>, and an unlisted name gives
// null.
Entry chosen()
{
    for (const Target &t : kTargets)
        if (std::strcmp(t.name, FUZZ_ENTRY) == 0)
            return t.entry;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Looked up on the first input and kept, as the fuzzer calls this function many times in one
    // process.
    static const Entry entry = chosen();
    if (!entry)
        __builtin_trap();  // a target name with no parser: a build fault
    FuzzContext::ensure();
    // The fuzzer's bytes are not null-terminated, so the size is passed along; an empty input
    // becomes an empty body and is still parsed.
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Held here for the whole call because the entry receives a plain pointer.
    auto request = FuzzContext::replyWith(body);
    entry(request.get(), body);
    return 0;
}
