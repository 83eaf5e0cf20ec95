#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <limits>

// The reading rule of the themed-trip models: a text field is set only when its key holds a
// JSON string (taken unchanged) or number (its decimal text); otherwise it keeps its value.
// A list field is replaced only when its key holds an array, by the array's object elements,
// the first `max` of them.
class ThemeFieldReader final {
public:
    static void readText(const QJsonObject &dict, QLatin1String key, QString &field);

    template <class T, class Make>
    static void readList(const QJsonObject &dict, QLatin1String key, QList<T> &field, Make make,
                         qsizetype max = std::numeric_limits<qsizetype>::max())
    {
        const QJsonValue value = dict.value(key);
        if (!value.isArray())
            return;
        QList<T> fresh;
        const QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end() && fresh.size() < max; ++it)
            if (it->isObject())
                fresh.append(make(it->toObject()));
        field = std::move(fresh);
    }
};
