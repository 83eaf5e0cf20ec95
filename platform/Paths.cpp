/*
 * Builds the program's paths from two roots fixed at construction, a home folder and a resource
 * folder. Writable folders are created whenever they are asked for, while resource paths are only
 * joined as text. The static functions pick default roots, an environment variable first.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}
}

Paths::Paths(const QString &home, const QString &resourceDir) : home_(home), resources_(resourceDir) {}

QString Paths::documents() const { return ensured(home_ + QStringLiteral("/Documents")); }

QString Paths::caches() const { return ensured(home_ + QStringLiteral("/Library/Caches")); }

QString Paths::preferencesFile() const
{
    // Only the folder is created, not the file.
    return ensured(home_ + QStringLiteral("/Library/Preferences")) + QStringLiteral("/defaults.ini");
}

QString Paths::resource(const QString &name) const { return resources_ + QLatin1Char('/') + name; }

QString Paths::defaultHome()
{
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
    // applicationDirPath needs an application object; without one the search goes straight to the
    // folder compiled in.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
        if (QDir(beside).exists())
            return beside;
    }
    return QStringLiteral(WANDELO_RESOURCE_DIR);
}
