#include "core/RegularUtils.h"

#include <QRegularExpression>

// \A and \z anchor the whole text: "$" would also accept a trailing newline.
bool RegularUtils::isNumberString(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("\\A\\d+\\z"), QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

bool RegularUtils::isEmailString(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("\\A[-+.\\w]{1,64}@[-.\\w]{1,64}\\.[-.\\w]{2,6}\\z"));
    return re.match(text).hasMatch();
}
