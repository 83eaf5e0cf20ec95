/*
 * Gives fuzz targets a quiet application environment with a temporary home: ensure sets it up once
 * per process, and the helpers build a canned 200 reply and write input files.
 */
#include "FuzzContext.h"

#include "platform/AppContext.h"
#include "platform/HttpRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
void silence(QtMsgType, const QMessageLogContext &, const QString &) {}
}

namespace FuzzContext {

void ensure()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    // QCoreApplication keeps references to argc and argv, so both must live as long as the app.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Static, because the folder is deleted when this object is destroyed.
    static QTemporaryDir home;
    qInstallMessageHandler(silence);
    AppContext::Options options;
    options.home = home.path();
    AppContext::reset(options);
}

std::shared_ptr<HttpRequest> replyWith(const QByteArray &body)
{
    auto request = HttpRequest::create(QUrl(QStringLiteral("http://127.0.0.1:9/app.php")));
    request->setResponse(200, body);
    return request;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

}  // namespace FuzzContext
