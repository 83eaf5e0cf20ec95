/*
 * Turns a configuration object into option lists, whether it comes from the built-in document or
 * from a service reply. Both sources end in updateWithDictionary, reached through the two
 * RespondDataHelper functions at the end. Route types are read before the day-count and price
 * lists, because their keys decide which members of those objects are looked up. Construction
 * already applies the built-in document, so the lists can be read before a reply arrives.
 */
#include "core/BusiDataDefine.h"

#include "core/BusiDataDefaultDocument.h"
#include "core/RespondDataHelper.h"
#include "platform/AppContext.h"
#include "platform/Log.h"

#include <QJsonArray>

namespace {

// The options of one list of {"id", "cn"} objects; with leadingZero, ("不限", "0") goes first
// unless an element already has the id 0. Elements that are not objects are skipped.
QList<BusiDataProperty> optionsOf(const QJsonArray &rows, bool leadingZero)
{
    QList<BusiDataProperty> list;
    // One place more than the rows, for the zero option that may be put in front.
    list.reserve(rows.size() + 1);
    bool hasZero = false;
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            continue;
        const QJsonObject o = row.toObject();
        hasZero = hasZero || BusiDataProperty::isZeroId(o.value(QLatin1String("id")));
        list.append(BusiDataProperty(o));
    }
    // With leadingZero, ids 3, 5 become 0, 3, 5, while 3, 0 stays as it is, the zero keeping its
    // place. An empty array gives a list of just the zero option.
    if (leadingZero && !hasZero)
        list.prepend(BusiDataProperty::zero());
    return list;
}

// Per type key, the options of its array in `byType`; keys without an array get no list.
QMap<QString, QList<BusiDataProperty>> optionsByType(const QJsonValue &byType, const QList<BusiDataProperty> &types)
{
    QMap<QString, QList<BusiDataProperty>> result;
    // Anything but an object counts as an object without members, so the result is then an empty
    // map.
    const QJsonObject members = byType.isObject() ? byType.toObject() : QJsonObject();
    for (const BusiDataProperty &type : types) {
        if (type.propertyValue.isNull())
            continue;
        const QJsonValue rows = members.value(type.propertyValue);
        if (rows.isArray())
            result.insert(type.propertyValue, optionsOf(rows.toArray(), true));
    }
    return result;
}

}

BusiDataDefine::BusiDataDefine()
{
    routeType2ImgNameDict_ = {
        {0, QStringLiteral("")},
        {1, QStringLiteral("flag_routetype_gentuan")},
        {2, QStringLiteral("flag_routetype_chunwan")},
        {3, QStringLiteral("flag_routetype_duli")},
        {4, QStringLiteral("flag_routetype_ziyou")},
        {5, QStringLiteral("flag_routetype_zijia")},
    };
    if (routeTypeArr_.isEmpty())
        loadDefaultConfigBusiData();
}

BusiDataDefine &BusiDataDefine::Instance() { return AppContext::instance().single<BusiDataDefine>(); }

void BusiDataDefine::loadDefaultConfigBusiData()
{
    RespondDataHelper::parseJsonDataString(BusiDataDefaultDocument::text(), this);
}

void BusiDataDefine::updateWithDictionary(const QJsonObject &root)
{
    const QJsonValue typeid_ = root.value(QLatin1String("typeid"));
    // A member that is not an array leaves the earlier list standing; an empty array replaces it
    // with an empty list.
    if (typeid_.isArray()) {
        QList<BusiDataProperty> types;
        for (const QJsonValue &row : typeid_.toArray()) {
            if (!row.isObject())
                continue;
            const QJsonObject o = row.toObject();
            // Types are built from "cn" and "en" rather than from "id", and get no zero option.
            types.append(BusiDataProperty(BusiDataProperty::valueText(o.value(QLatin1String("cn"))),
                                          BusiDataProperty::valueText(o.value(QLatin1String("en")))));
        }
        routeTypeArr_ = types;
    }

    const QJsonValue typeid2 = root.value(QLatin1String("typeid2"));
    if (typeid2.isArray())
        routeType2Arr_ = optionsOf(typeid2.toArray(), true);

    // Must follow the "typeid" step, whose types supply the keys. Unlike the other lists, these
    // two maps are replaced on each call, so a root without the member leaves an empty map.
    routeDayCountArrDict_ = optionsByType(root.value(QLatin1String("daynumarr")), routeTypeArr_);
    routeCostRangeArrDict_ = optionsByType(root.value(QLatin1String("pricenumarr")), routeTypeArr_);

    const QJsonValue orderstatus = root.value(QLatin1String("orderstatus"));
    // Order states get no zero option in front, unlike the route kinds above.
    if (orderstatus.isArray())
        orderStatusArr_ = optionsOf(orderstatus.toArray(), false);
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, BusiDataDefine *config)
{
    return parseObjectReply(request, "请求业务config数据错误，Error code: %d",
                            [config](const QJsonObject &o) { config->updateWithDictionary(o); });
}

int RespondDataHelper::parseJsonDataString(const QString &json, BusiDataDefine *config)
{
    RespondDataRoot root;
    int code = parseJsonData(json, root);
    // Well-formed JSON whose root is, say, an array is turned into an error here, before anything
    // in config is touched.
    if (code == ReplyOk && !root.rootDictionary.isObject())
        code = ReplyWrongShape;
    if (code != ReplyOk) {
        Log::write(QStringLiteral("Warning: 本地保存的BusiConfig Json数据解析错误, Error Code: %1").arg(code));
        return code;
    }
    config->updateWithDictionary(root.rootDictionary.toObject());
    return 0;
}
