/*
 * Writes log lines through Qt's info channel and shortens addresses for logging by dropping whole
 * query items by name, leaving the path, the other items and the fragment as they were.
 */
#include "platform/Log.h"

#include <QDebug>
#include <QStringList>

namespace Log {

void write(const QString &line) { qInfo().noquote() << line; }

QString safeUrl(const QString &url)
{
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    if (q < 0)
        return url;
    qsizetype end = url.indexOf(QLatin1Char('#'), q);
    const QString fragment = end < 0 ? QString() : url.mid(end);
    if (end < 0)
        end = url.size();
    const QStringList items = url.mid(q + 1, end - q - 1).split(QLatin1Char('&'));
    QStringList kept;
    for (const QString &item : items) {
        // The name is decoded and lower-cased before comparing, so "%54oken=x" is dropped too;
        // "p?id=7&Token=x#top" becomes "p?id=7#top".
        const QString name = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toUtf8()).toLower();
        if (name == QLatin1String("token") || name == QLatin1String("key") || name == QLatin1String("access_token") ||
            name == QLatin1String("refresh_token") || name == QLatin1String("client_secret") || name == QLatin1String("code"))
            continue;
        kept << item;
    }
    QString out = url.left(q);
    if (!kept.isEmpty())
        out += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return out + fragment;
}

// Full encoding keeps an "&" inside a value as "%26", so it does not split the item.
QString safeUrl(const QUrl &url) { return safeUrl(url.toString(QUrl::FullyEncoded)); }

}
