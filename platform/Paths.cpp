/*
 * Works out where the program's folders and files lie, from a home and a resource folder fixed at
 * construction. The folder getters go through ensured, which tries to make the folder on each call
 * and returns its path even when that failed, so a returned path does not prove that the folder
 * exists.
 */
#include "platform/Paths.h"

#include "platform/Log.h"
#include "platform/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

Paths::Paths(const QString &home, const QString &resourceDir) : home_(home), resources_(resourceDir) {}

QString Paths::ensured(const QString &folder) const
{
    // One flag serves all folders of this object: after the first refusal, a different folder that
    // is refused goes unlogged.
    if (!StoreFile::ensureFolder(folder, home_) && !refusedLogged_) {
        refusedLogged_ = true;
        Log::write(QStringLiteral("folder %1 cannot be made, is a link or lies outside the program's home: nothing is stored there")
                       .arg(folder));
    }
    return folder;
}

QString Paths::documents() const { return ensured(home_ + QStringLiteral("/Documents")); }

QString Paths::caches() const { return ensured(home_ + QStringLiteral("/Library/Caches")); }

QString Paths::folderIn(const QString &parent, const QString &name) const
{
    return ensured(parent + QLatin1Char('/') + name);
}

QString Paths::preferencesFile() const
{
    return ensured(home_ + QStringLiteral("/Library/Preferences")) + QStringLiteral("/defaults.ini");
}

QString Paths::resource(const QString &name) const { return resources_ + QLatin1Char('/') + name; }

QString Paths::defaultHome()
{
    // A variable set to an empty text counts as unset.
    const QString env = qEnvironmentVariable("WANDELO_HOME");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.wandelo");
    return base;
}

QString Paths::defaultResourceDir()
{
    const QString env = qEnvironmentVariable("WANDELO_RESOURCES");
    if (!env.isEmpty())
        return env;
    // applicationDirPath needs the application object; a call before it exists skips the folder
    // beside the program and may give another answer than a later one.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
        if (QDir(beside).exists())
            return beside;
    }
    return QStringLiteral(WANDELO_RESOURCE_DIR);
}
