#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Reading and writing the fields of a keyed-archive record (a map that went through CBOR):
// a field is set only when its key holds a value of the field's kind, so a missing key keeps
// the field as it is. Absent and empty texts stay apart: an absent text is written by leaving
// its key out, and the empty text that CBOR hands back as a null QString is read as empty.
class ArchiveFieldReader final {
public:
    static void readText(const QVariantMap &coder, QLatin1String key, QString &field);
    static void readInt(const QVariantMap &coder, QLatin1String key, int &field);
    static void readDouble(const QVariantMap &coder, QLatin1String key, double &field);
    static void readBool(const QVariantMap &coder, QLatin1String key, bool &field);
    // The list or map under the key; empty when the key holds something else.
    [[nodiscard]] static QVariantList list(const QVariantMap &coder, QLatin1String key);
    [[nodiscard]] static QVariantMap map(const QVariantMap &coder, QLatin1String key);

    // Writes a text unless it is absent (null).
    static void writeText(QVariantMap &coder, QLatin1String key, const QString &value);

    [[nodiscard]] static bool isInteger(const QVariant &value);
};
