#pragma once
#include <QSettings>
#include <QVariant>
#include <memory>

// The user-defaults store: one settings file, every change written through at once.
class UserDefaults final {
public:
    explicit UserDefaults(const QString &file);
    [[nodiscard]] QVariant value(const QString &key) const;  // stored value, else registered default
    [[nodiscard]] bool contains(const QString &key) const;    // stored (not default) value exists
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void registerDefaults(const QVariantMap &defaults);
    void synchronize();

private:
    std::unique_ptr<QSettings> settings_;
    QVariantMap defaults_;
};
