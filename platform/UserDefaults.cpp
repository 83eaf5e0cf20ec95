#include "platform/UserDefaults.h"

#include "platform/Log.h"
#include "platform/StoreFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSet>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether a value reads back from the INI file as the value that was set: the file keeps
// numbers and truth values as text, lists of texts as lists of texts, an empty list as nothing,
// and every other kind whole.
bool readsBackAs(const QVariant &expected, const QVariant &read)
{
    if (!read.isValid())
        return !expected.isValid() || ((expected.typeId() == QMetaType::QVariantList ||
                                        expected.typeId() == QMetaType::QStringList) &&
                                       expected.toList().isEmpty());
    if (expected.typeId() == read.typeId())
        return expected == read;
    const bool expectedList = expected.typeId() == QMetaType::QVariantList || expected.typeId() == QMetaType::QStringList;
    const bool readList = read.typeId() == QMetaType::QVariantList || read.typeId() == QMetaType::QStringList;
    if (expectedList && readList) {
        const QVariantList a = expected.toList();
        const QVariantList b = read.toList();
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!readsBackAs(a.at(i), b.at(i)))
                return false;
        return true;
    }
    if (read.typeId() == QMetaType::QString && !expectedList && expected.canConvert<QString>())
        return expected.toString() == read.toString();
    return false;
}

// Names no QSettings object of this process has seen, so that its cache of parsed files (which
// trusts a file whose size and time did not change) never answers for them.
QString freshName(const QString &file, const char *kind)
{
    static std::atomic<int> counter{0};
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.%2.%3").arg(QCoreApplication::applicationPid()).arg(++counter).arg(QLatin1String(kind));
}

}

UserDefaults::UserDefaults(const QString &file, const QString &home) : file_(file), home_(home) { load(); }

void UserDefaults::load()
{
    const StoreFile::Kind kind = StoreFile::kindOf(file_);
    if (kind == StoreFile::Kind::Missing)
        return;
    if (kind != StoreFile::Kind::File) {
        Log::write(QStringLiteral("settings file %1 is not a regular file: not read").arg(QFileInfo(file_).fileName()));
        return;
    }
    const QFileInfo info(file_);
    readStamp_ = info.lastModified();
    readSize_ = info.size();
    QSettings settings(file_, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        values_.insert(key, settings.value(key));
    if (settings.status() != QSettings::NoError)
        Log::write(QStringLiteral("settings file %1 could not be read whole").arg(info.fileName()));
}

QVariant UserDefaults::value(const QString &key) const
{
    const auto it = values_.constFind(key);
    if (it != values_.constEnd())
        return it.value();
    return defaults_.value(key);
}

bool UserDefaults::contains(const QString &key) const { return values_.contains(key); }

bool UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid())
        return remove(key);
    values_.insert(key, value);
    return synchronize();
}

bool UserDefaults::remove(const QString &key)
{
    values_.remove(key);
    return synchronize();
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        defaults_.insert(it.key(), it.value());
}

bool UserDefaults::synchronize()
{
    QString error;
    if (write(&error))
        return true;
    if (!failureLogged_) {
        failureLogged_ = true;
        Log::write(QStringLiteral("settings not saved (kept in memory for this run, the file keeps its old content): %1")
                       .arg(error));
    }
    return false;
}

bool UserDefaults::write(QString *error)
{
    if (!StoreFile::checkTarget(file_, home_, error))
        return false;
    if (values_.isEmpty())
        return StoreFile::replace(file_, QByteArray(), home_, error);  // QSettings writes no file for nothing
    const QString made = freshName(file_, "new");
    const QString check = freshName(file_, "check");
    const auto discard = [&made, &check] {
        ::unlink(QFile::encodeName(made).constData());
        ::unlink(QFile::encodeName(check).constData());
    };
    {
        QSettings out(made, QSettings::IniFormat);
        for (auto it = values_.cbegin(); it != values_.cend(); ++it)
            out.setValue(it.key(), it.value());
        out.sync();
        if (out.status() != QSettings::NoError) {
            *error = QStringLiteral("the settings file cannot be written");
            discard();
            return false;
        }
    }
    // A full disk can leave the new file short while the writer reports success: read it back
    // under a name of its own and compare.
    if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(check).constData()) != 0) {
        *error = QStringLiteral("the settings file cannot be written");
        discard();
        return false;
    }
    {
        QSettings in(check, QSettings::IniFormat);
        const QStringList keys = in.allKeys();
        bool same = in.status() == QSettings::NoError && keys.size() == values_.size();
        for (qsizetype i = 0; same && i < keys.size(); ++i) {
            const auto it = values_.constFind(keys.at(i));
            same = it != values_.constEnd() && readsBackAs(it.value(), in.value(keys.at(i)));
        }
        if (!same) {
            *error = QStringLiteral("the settings file was written short (disk full?)");
            discard();
            return false;
        }
    }
    const QByteArray checkName = QFile::encodeName(check);
    ::chmod(checkName.constData(), StoreFile::kFileMode);
    // rename replaces a link at the file by the file itself, never the link's target.
    if (::rename(checkName.constData(), QFile::encodeName(file_).constData()) != 0) {
        *error = QStringLiteral("the settings file cannot be replaced");
        discard();
        return false;
    }
    // A later reader in this process trusts its cached copy of the file when the size and time
    // match what it read: make sure the new file differs from that in time.
    const QFileInfo now(file_);
    if (readStamp_.isValid() && now.size() == readSize_ && now.lastModified() == readStamp_) {
        const qint64 ms = readStamp_.toMSecsSinceEpoch() + 1;
        const struct timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(file_).constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    return true;
}
