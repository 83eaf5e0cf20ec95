/*
 * Keeps settings in an INI file, with registered defaults held in memory behind them, so defaults
 * have to be registered again in each run.
 */
#include "platform/UserDefaults.h"

UserDefaults::UserDefaults(const QString &file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

QVariant UserDefaults::value(const QString &key) const
{
    if (settings_->contains(key))
        return settings_->value(key);
    return defaults_.value(key);
}

bool UserDefaults::contains(const QString &key) const { return settings_->contains(key); }

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    // An invalid value means "unset": the stored entry goes, and value() falls back to the
    // registered default.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    settings_->setValue(key, value);
    synchronize();
}

void UserDefaults::remove(const QString &key)
{
    // QSettings also removes the keys below this one, so removing "a" takes "a/b" with it.
    settings_->remove(key);
    synchronize();
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        defaults_.insert(it.key(), it.value());
}

void UserDefaults::synchronize() { settings_->sync(); }
