/*
 * Loads and stores one JSON object in a folder, remembering the bytes last read or written so that
 * a write of equal content leaves the disk alone. Reading comes first, since it makes the folder
 * that writing relies on. Both calls report failure by answering false and filling the reason.
 */
#include "StandInStateFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

StandInStateFile::StandInStateFile(const QString &dir) : dir_(QDir(dir).absolutePath()) {}

QString StandInStateFile::path() const { return QDir(dir_).filePath(QStringLiteral("state.json")); }

bool StandInStateFile::read(QJsonObject *state, QString *problem)
{
    *state = {};
    if (!QDir().mkpath(dir_)) {
        *problem = QStringLiteral("cannot make the state folder %1").arg(dir_);
        return false;
    }
    QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path());
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(path(), file.errorString());
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString aside = path() + QStringLiteral(".unreadable");
        // QFile::rename() does not overwrite, so an older copy has to go first; only the newest
        // unreadable file is kept.
        QFile::remove(aside);
        QFile::rename(path(), aside);
        *problem = QStringLiteral("%1 is not a state file (moved to %2); starting from the data files").arg(path(), aside);
        return false;
    }
    *state = doc.object();
    // These are the raw bytes, so a file with other spacing than the Indented output is rewritten
    // by the next write().
    written_ = content;
    return true;
}

bool StandInStateFile::write(const QJsonObject &state, QString *problem)
{
    const QByteArray content = QJsonDocument(state).toJson(QJsonDocument::Indented);
    if (content == written_)
        return true;
    QSaveFile file(path());
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk fails the write here and not silently inside commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(content) != content.size() || !file.commit()) {
        *problem = QStringLiteral("cannot write %1: %2").arg(path(), file.errorString());
        file.cancelWriting();
        return false;
    }
    // Set only after commit() succeeded, so a failed write is tried again even when the state has
    // not changed since.
    written_ = content;
    return true;
}
