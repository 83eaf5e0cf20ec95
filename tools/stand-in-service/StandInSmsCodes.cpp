/*
 * Sends, checks and retires codes over two lists: a full history, and the live codes that checks
 * read, at most one per number and kind.
 */
#include "StandInSmsCodes.h"

#include <QRandomGenerator>

QString StandInSmsCodes::send(const QString &mobile, int kind)
{
    // Zero padding keeps six digits: 42 becomes "000042".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    // Must precede the append, since validCode() returns the first match.
    useUp(mobile, kind);
    valid_.append({mobile, kind, code});
    sent_.append({mobile, kind, code});
    return code;
}

QString StandInSmsCodes::validCode(const QString &mobile, int kind) const
{
    for (const Sent &s : valid_)
        if (s.mobile == mobile && s.kind == kind)
            return s.code;
    return {};
}

bool StandInSmsCodes::accepts(const QString &mobile, int kind, const QString &code) const
{
    const QString valid = validCode(mobile, kind);
    // Without the empty check, an empty code would pass when none is live. A match doesn't use the
    // code up.
    return !valid.isEmpty() && valid == code;
}

void StandInSmsCodes::useUp(const QString &mobile, int kind)
{
    valid_.removeIf([&](const Sent &s) { return s.mobile == mobile && s.kind == kind; });
}
