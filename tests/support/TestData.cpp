/*
 * Finds data files by area and name, and wraps bytes as finished requests for parsers.
 */
#include "support/TestData.h"

#include <QFile>
#include <QUrl>

namespace TestData {

QByteArray read(const QString &area, const QString &name)
{
    QFile f(QStringLiteral(WANDELO_TEST_DATA_DIR "/") + area + QLatin1Char('/') + name);
    // qFatal ends the process, so an unreadable file stops here too.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test data %s/%s", qPrintable(area), qPrintable(name));
    return f.readAll();
}

std::shared_ptr<HttpRequest> answered(const QByteArray &body, const QString &url)
{
    auto r = HttpRequest::create(QUrl(url));
    r->setResponse(200, body);
    return r;
}

}
