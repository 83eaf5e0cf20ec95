#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One option of a list of the service's vocabulary: the name shown to the user and the value
// sent to the service. The value "0" (shown as "不限") means no restriction.
class BusiDataProperty {
public:
    BusiDataProperty() = default;
    BusiDataProperty(const QString &propertyName, const QString &propertyValue)
        : propertyName(propertyName), propertyValue(propertyValue)
    {
    }
    // name = the object's "cn", value = the text form of its "id".
    explicit BusiDataProperty(const QJsonObject &dict);

    // The no-restriction option: "不限", "0".
    [[nodiscard]] static BusiDataProperty zero();

    // The text form of an option value: a number becomes its decimal text, a text stays as it
    // is; anything else (null, absent, bool, object, array) gives a null text, which is never sent.
    [[nodiscard]] static QString valueText(const QJsonValue &value);
    // Whether an option id has the integer value 0 (a number, or a text such as "0").
    [[nodiscard]] static bool isZeroId(const QJsonValue &id);

    // Whether the option restricts anything: its value is present and is not "0".
    [[nodiscard]] bool restricts() const { return !propertyValue.isEmpty() && propertyValue != QLatin1String("0"); }

    bool operator==(const BusiDataProperty &other) const = default;

    QString propertyName;
    QString propertyValue;
};
