#pragma once
#include "platform/ui/DeviceProfile.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// The application's command line. Each setting option overrides one setting of the build or
// of the run (the build's own value and its WANDELO_<NAME> environment variable give way to
// it); --screen picks the screen class the window takes.
struct AppOptions final {
    QMap<QString, QString> settings;  // option name to value, only the options given
    DeviceProfile::Kind screen = DeviceProfile::Kind::Phone480;
    QString error;  // why the command line cannot be used; empty when it can

    // Adds --help, --version and every option, each with a sentence that says what it does.
    static void addTo(QCommandLineParser &parser);
    // What the command line asks for when it is --help, --version or one that cannot be used,
    // answered before any window system is needed: the text for each stream and the exit code.
    // Nothing when the application is to run. Qt's own arguments (-platform, -style, ...) are
    // left to the application object.
    struct Answer {
        int exitCode = 0;
        QString out;
        QString err;
    };
    [[nodiscard]] static std::optional<Answer> answerBeforeLaunch(const QStringList &arguments);
    // Reads a parser that addTo prepared and that has parsed the command line.
    [[nodiscard]] static AppOptions read(const QCommandLineParser &parser);
};
