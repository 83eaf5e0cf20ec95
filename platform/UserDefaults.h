#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

// The user-defaults store: one settings file (INI), every change written through at once. The
// values live in memory; each write makes the whole file anew beside the old one, reads it back
// and only then puts it in the old one's place, so that a full disk, a read-only folder or a link
// planted at the file never leaves less than the old file. A write that fails is logged once per
// run and the program goes on with what it holds in memory.
class UserDefaults final {
public:
    // home: the folder the file must lie in (empty: anywhere).
    explicit UserDefaults(const QString &file, const QString &home = QString());
    [[nodiscard]] QVariant value(const QString &key) const;  // stored value, else registered default
    [[nodiscard]] bool contains(const QString &key) const;    // stored (not default) value exists
    // Each returns whether the file now holds the change.
    bool setValue(const QString &key, const QVariant &value);
    bool remove(const QString &key);
    void registerDefaults(const QVariantMap &defaults);
    bool synchronize();

private:
    void load();
    bool write(QString *error);
    QString file_;
    QString home_;
    QVariantMap values_;
    QVariantMap defaults_;
    QDateTime readStamp_;  // the file's modification time when it was read
    qint64 readSize_ = -1;
    bool failureLogged_ = false;
};
