#pragma once
#include <QString>

// Folders of the program: Documents and Caches below one root, plus the resource folder.
class Paths final {
public:
    Paths(const QString &home, const QString &resourceDir);
    [[nodiscard]] QString home() const { return home_; }
    [[nodiscard]] QString documents() const;
    [[nodiscard]] QString caches() const;
    [[nodiscard]] QString preferencesFile() const;
    [[nodiscard]] QString resources() const { return resources_; }
    [[nodiscard]] QString resource(const QString &name) const;

    static QString defaultHome();        // WANDELO_HOME, else the platform's data folder
    static QString defaultResourceDir(); // WANDELO_RESOURCES, else next to the program, else the build's

private:
    QString home_;
    QString resources_;
};
