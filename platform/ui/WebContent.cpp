#include "platform/ui/WebContent.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

// QtGui's own setter of the context that every later GL context shares (exported, not declared
// in its public headers).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// QtWebEngine draws through GL contexts shared with one global context, which Qt would make at
// start-up (loading the GL driver) when asked before the application object. It is made here,
// with the first page, before the engine is loaded. Where GL cannot be had the context stays
// invalid and the engine draws in software, as it would with the start-up one.
void makeShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine([] {
        delete QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
    });
}

// The module's file beside the program, or where the build put it.
WandeloWebContentCreate loadModule()
{
    static const WandeloWebContentCreate create = []() -> WandeloWebContentCreate {
        makeShareContext();
        const QString name = QStringLiteral("wandelo_webengine");
        const QStringList folders = {QCoreApplication::applicationDirPath(), QStringLiteral(WANDELO_MODULE_DIR)};
        QString errors;
        for (const QString &folder : folders) {
            // Once loaded it stays for the life of the process: QLibrary unloads only when told.
            QLibrary library(QDir(folder).filePath(name));
            if (library.load()) {
                auto prepare = reinterpret_cast<WandeloWebEnginePrepare>(library.resolve("wandeloWebEnginePrepare"));
                auto make = reinterpret_cast<WandeloWebContentCreate>(library.resolve("wandeloWebContentCreate"));
                if (prepare && make) {
                    prepare();
                    return make;
                }
            }
            errors += QLatin1Char(' ') + library.errorString();
        }
        Log::write(QStringLiteral("browser: no web engine module (%1)").arg(errors.trimmed()));
        return nullptr;
    }();
    return create;
}

}

std::unique_ptr<WebContent> WebContent::create(QWidget *parent, Hooks hooks)
{
    const WandeloWebContentCreate make = loadModule();
    // hooks is a local passed by address, so the module must copy it before returning.
    return std::unique_ptr<WebContent>(make ? make(parent, &hooks) : nullptr);
}
