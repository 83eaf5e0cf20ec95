#pragma once
#include <QString>

// Folders of the program: Documents and Caches below one root, plus the resource folder. The
// folders are made on first use with mode 0700; one that is a link or lies outside the root is
// left alone and logged once, and the stores refuse to write there.
class Paths final {
public:
    Paths(const QString &home, const QString &resourceDir);
    [[nodiscard]] QString home() const { return home_; }
    [[nodiscard]] QString documents() const;
    [[nodiscard]] QString caches() const;
    [[nodiscard]] QString preferencesFile() const;
    // The folder name below parent (one of the above), made like them.
    [[nodiscard]] QString folderIn(const QString &parent, const QString &name) const;
    [[nodiscard]] QString resources() const { return resources_; }
    [[nodiscard]] QString resource(const QString &name) const;

    static QString defaultHome();        // WANDELO_HOME, else the platform's data folder
    static QString defaultResourceDir(); // WANDELO_RESOURCES, else next to the program, else the build's

private:
    QString ensured(const QString &folder) const;
    QString home_;
    mutable bool refusedLogged_ = false;
    QString resources_;
};
