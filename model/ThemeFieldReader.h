#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The reading rule of the themed-trip models: a text field is set only when its key holds a
// JSON string (taken unchanged) or number (its decimal text); otherwise it keeps its value.
// A list field is replaced only when its key holds an array, by the array's object elements.
class ThemeFieldReader final {
public:
    static void readText(const QJsonObject &dict, QLatin1String key, QString &field);

    template <class T, class Make>
    static void readList(const QJsonObject &dict, QLatin1String key, QList<T> &field, Make make)
    {
        const QJsonValue value = dict.value(key);
        if (!value.isArray())
            return;
        QList<T> fresh;
        for (const QJsonValue &element : value.toArray())
            if (element.isObject())
                fresh.append(make(element.toObject()));
        field = std::move(fresh);
    }
};
