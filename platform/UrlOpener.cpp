/*
 * Filters addresses by scheme and form, then passes the accepted ones to the installed backend or,
 * without one, to the desktop. The checks are static and keep no state; the backend is the
 * instance's only data. openUrl runs canOpenUrl first, so a backend never receives a refused
 * address, and both outcomes are logged.
 */
#include "platform/UrlOpener.h"

#include "platform/AppContext.h"
#include "platform/Log.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {
bool isTelephoneNumber(QString number)
{
    if (number.startsWith(QLatin1String("//")))
        number.remove(0, 2);
    // Decoded first because the pattern has no percent sign: "10%2086" becomes "10 86" and passes.
    // After an optional plus a digit must come, so "*100" is refused.
    number = QUrl::fromPercentEncoding(number.toUtf8());
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9][0-9 ()*#,;-]*$"));
    return pattern.match(number).hasMatch();
}

bool systemOpen(const QUrl &url)
{
    // Offscreen runs (tests, screenshots) have no desktop to hand anything to.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    return QDesktopServices::openUrl(url);
}
}

UrlOpener &UrlOpener::Instance() { return AppContext::instance().single<UrlOpener>(); }

bool UrlOpener::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UrlOpener::canOpenUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("tel"))
        return isTelephoneNumber(url.toString(QUrl::RemoveScheme));
    // The text after the colon is the path only when no "//" follows, as in "prefs:root=X".
    if (scheme == QLatin1String("prefs"))
        return url.path().startsWith(QLatin1String("root="));
    if (scheme == QLatin1String("mailto"))
        return true;
    // An address without a scheme, such as a relative one, ends here too.
    return false;
}

QString UrlOpener::notOpenedText(const QUrl &url)
{
    // Looks at the scheme alone, so it also suits an address that canOpenUrl refused.
    if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("无法拨打电话");
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("无法发送邮件");
    return QStringLiteral("无法打开链接");
}

bool UrlOpener::openUrl(const QUrl &url)
{
    if (!canOpenUrl(url)) {
        // Logs the scheme only, not the rest of the refused address.
        Log::write(QStringLiteral("refused to open address with scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    // The backend gets the address whole; the shortened copy below serves the log alone.
    const bool opened = backend_ ? backend_(url) : systemOpen(url);
    // A mail's subject and body stay out of the log.
    const QUrl shown = url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 ? url.adjusted(QUrl::RemoveQuery) : url;
    Log::write(QStringLiteral("open %1: %2").arg(Log::safeUrl(shown), opened ? QStringLiteral("done") : QStringLiteral("not opened")));
    return opened;
}
