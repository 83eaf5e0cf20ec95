/*
 * Stores a text only when the shared reader returns a non-null string; an empty, non-null one
 * still overwrites.
 */
#include "model/ThemeFieldReader.h"

#include "model/TravelAgencyFieldReader.h"

void ThemeFieldReader::readText(const QJsonObject &dict, QLatin1String key, QString &field)
{
    const QString value = TravelAgencyFieldReader::text(dict, key);
    if (!value.isNull())
        field = value;
}
