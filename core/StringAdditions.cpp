/*
 * Substring tests that turn away an empty needle first, because QString::contains reports one as
 * found in any text.
 */
#include "core/StringAdditions.h"

bool StringAdditions::containsString(const QString &text, const QString &other, Qt::CaseSensitivity options)
{
    return !other.isEmpty() && text.contains(other, options);
}

bool StringAdditions::containsString(const QString &text, const QString &other)
{
    return containsString(text, other, Qt::CaseSensitive);
}
