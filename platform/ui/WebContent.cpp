/*
 * Finds the web engine module at run time and makes pages through its factory function. create()
 * gets the factory from loadModule(), which looks in the program's folder first and then in
 * WANDELO_MODULE_DIR.
 */
#include "platform/ui/WebContent.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

// The module's file beside the program, or where the build put it.
WandeloWebContentCreate loadModule()
{
    // The search runs on the first call and its result is kept, even a null one, so a failed
    // search is not repeated in this process.
    static const WandeloWebContentCreate create = []() -> WandeloWebContentCreate {
        const QString name = QStringLiteral("wandelo_webengine");
        const QStringList folders = {QCoreApplication::applicationDirPath(), QStringLiteral(WANDELO_MODULE_DIR)};
        QString errors;
        for (const QString &folder : folders) {
            // Once loaded it stays for the life of the process: QLibrary unloads only when told.
            QLibrary library(QDir(folder).filePath(name));
            if (library.load()) {
                auto prepare = reinterpret_cast<WandeloWebEnginePrepare>(library.resolve("wandeloWebEnginePrepare"));
                auto make = reinterpret_cast<WandeloWebContentCreate>(library.resolve("wandeloWebContentCreate"));
                // A library lacking either entry point is passed over and the next folder is
                // tried.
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
