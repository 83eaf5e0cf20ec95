/*
 * Turns a phone number as written into a "tel" address, or into an empty QUrl when it can't be
 * dialled or the platform can't open it.
 */
#include "core/CallAddress.h"

#include "platform/UrlOpener.h"

bool CallAddress::isDialable(const QString &number)
{
    if (number.isEmpty())
        return false;
    bool digit = false;
    for (const QChar c : number) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (!QStringLiteral("+*#,;-").contains(c))
            return false;
    }
    // Signs alone are no number: "+-" is refused, while "010-123" passes.
    return digit;
}

QUrl CallAddress::forNumber(const QString &written)
{
    // Blanks only group the digits for reading, as a phone takes them.
    QString number = written;
    number.removeIf([](QChar c) { return c.isSpace(); });
    if (!isDialable(number))
        return QUrl();
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(number);
    return UrlOpener::canOpenUrl(address) ? address : QUrl();
}
