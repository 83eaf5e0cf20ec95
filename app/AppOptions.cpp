/*
 * Declares the command line and turns it into settings in two stages. answerBeforeLaunch() works
 * on the raw arguments before a QApplication exists and yields a text with an exit code, or
 * nothing when the program is to start; read() collects the values from a parser that has already
 * parsed. Both depend on addTo(), which declares the options from the kSettings table, so a new
 * setting needs just a row there. Problems with a value travel as text in AppOptions::error, and
 * the caller has to check it before using the other fields.
 */
#include "app/AppOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {
// One row of the option table. valueName is the placeholder the help shows, and because it is
// passed to QCommandLineOption for each row, every setting option requires a value.
struct SettingOption {
    const char *name;
    const char *valueName;
    const char *description;
};

// Settings of the build first (each also read from WANDELO_<NAME>), then those of the run.
constexpr SettingOption kSettings[] = {
    {"service-url", "url", "Address of the travel site's service the application talks to, ending in \"/\"."},
    {"api-account", "name", "Account the application asks the service for its API token with."},
    {"api-password-digest", "digest", "Password digest that goes with the API account."},
    {"map-service-url", "url", "Address of the map service that names the city of the current position."},
    {"map-service-key", "key", "Key the map service is asked with."},
    {"analytics-key", "key", "Key of the usage-analytics account the application reports to."},
    {"wechat-app-id", "id", "Application id registered with WeChat, used when sharing."},
    {"weibo-app-key", "key", "Application key registered with Sina Weibo."},
    {"weibo-app-secret", "secret", "Application secret that goes with the Sina Weibo key."},
    {"weibo-redirect-url", "url", "Address Sina Weibo sends the user back to after an authorisation."},
    {"weibo-api-url", "url", "Base address of the Sina Weibo API, ending in \"/\"."},
    {"version-file-url", "url", "Address of the version file of the update check (default: below the service address)."},
    {"share-config-url", "url",
     "Address of the share configuration file (default: below the service address)."},
    {"location-nmea", "file", "Reads positions from this NMEA log instead of the machine's position source."},
    {"location-services", "on|off", "With \"off\", location services count as switched off by the user."},
    {"location-timeout", "seconds", "Seconds to wait for a position before locating the city fails (default 30)."},
    {"quit-after", "seconds", "Quits after this many seconds, for unattended runs; 0 quits once the window is painted."},
    {"site-url", "url", "Base address of the site's route web pages, used in shares."},
    {"microblog-url", "url", "Address of the maker's microblog page that the more screen opens."},
    {"weibo-oauth-url", "url", "Base address of the Sina Weibo authorisation pages."},
};

// Kept out of kSettings because its value is checked against the known sizes and ends up in
// AppOptions::screen, not in the settings map.
const QString kScreen = QStringLiteral("screen");

// Arguments that the application object of Qt takes out of the command line, with a value or
// without one.
bool isQtArgument(const QString &argument, bool *withValue)
{
    // Names stand without dashes, as they are compared after the dashes have been cut off.
    static const QStringList valued{
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("display"),
        QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("qmljsdebugger")};
    static const QStringList flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                                   QStringLiteral("dograb"), QStringLiteral("sync")};
    // This path leaves *withValue unwritten, so the caller has to initialise it.
    if (!argument.startsWith(QLatin1Char('-')))
        return false;
    // One or two dashes count the same: "-platform" and "--platform" both give "platform".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype eq = name.indexOf(QLatin1Char('='));
    *withValue = false;
    // In "-style=fusion" the value sits in the same argument, so withValue stays false and the
    // caller drops one entry. In "-style fusion" it becomes true and the caller drops two.
    if (eq >= 0)
        return valued.contains(name.left(eq));
    if (valued.contains(name)) {
        *withValue = true;
        return true;
    }
    return flags.contains(name);
}
}

void AppOptions::addTo(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Finds and books package-tour routes of the travel site's agencies. Each setting option "
                       "overrides the build's value and its WANDELO_<NAME> environment variable."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Option names are plain Latin-1, and read() looks them up by the same table entries, so the
    // two cannot drift apart.
    for (const SettingOption &o : kSettings)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.description),
                                            QString::fromLatin1(o.valueName)));
    parser.addOption(QCommandLineOption(kScreen,
                                        QStringLiteral("Size of the phone screen the window takes, in points: "
                                                       "320x480 (the default) or 320x568."),
                                        QStringLiteral("WxH")));
}

std::optional<AppOptions::Answer> AppOptions::answerBeforeLaunch(const QStringList &arguments)
{
    // No application object has taken Qt's own arguments out yet, and the parser would reject them
    // as unknown options, so they are filtered here.
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool withValue = false;
        // Entry 0 is the program name and is kept whatever it looks like, since parse() expects it
        // in front.
        if (i > 0 && isQtArgument(arguments[i], &withValue)) {
            // If such an argument comes last with its value left out, the index moves past the end
            // and the loop just stops.
            i += withValue ? 1 : 0;
            continue;
        }
        ours.append(arguments[i]);
    }
    const QString program = ours.isEmpty() ? QStringLiteral("wandelo") : QFileInfo(ours.first()).fileName();
    QCommandLineParser parser;
    addTo(parser);
    // parse() reports failure through its result, where process() would print a message and end
    // the program itself.
    const bool parsed = parser.parse(ours);
    // read() runs only after a successful parse; it finds values that are well formed but
    // unusable, such as "--screen 100x100".
    const QString problem = parsed ? read(parser).error : parser.errorText();
    // Problems are checked before help and version, so "--help" next to an unknown option gives
    // the error and exit code 2.
    if (!problem.isEmpty())
        return Answer{2, {}, QStringLiteral("%1: %2\nSee \"%1 --help\" for the options.\n").arg(program, problem)};
    // section() starting at 1 drops the first line of helpText(), which the usage line built here
    // replaces. Help wins when --version is given too.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        // The usage line names the program as it was called, with or without an application object.
        return Answer{0, QStringLiteral("Usage: %1 [options]\n").arg(program) + parser.helpText().section(QLatin1Char('\n'), 1), {}};
    if (parser.isSet(QStringLiteral("version")))
        return Answer{0, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(WANDELO_VERSION)), {}};
    return std::nullopt;
}

AppOptions AppOptions::read(const QCommandLineParser &parser)
{
    AppOptions options;
    for (const SettingOption &o : kSettings) {
        const QString name = QString::fromLatin1(o.name);
        // An option that was not given gets no entry at all, which differs from an entry with
        // empty text. When an option is repeated, value() returns the last one.
        if (parser.isSet(name))
            options.settings.insert(name, parser.value(name));
    }
    if (parser.isSet(kScreen)) {
        // Case and outer blanks do not matter: " 320X568 " is compared as "320x568".
        const QString size = parser.value(kScreen).trimmed().toLower();
        bool known = false;
        for (const DeviceProfile::Kind kind : {DeviceProfile::Kind::Phone480, DeviceProfile::Kind::Phone568})
            if (size == DeviceProfile::forKind(kind).name()) {
                options.screen = kind;
                known = true;
            }
        // The message quotes the text as typed, not the lowered form; options.screen keeps its
        // default in this case.
        if (!known)
            options.error = QStringLiteral("unknown screen size \"%1\": use 320x480 or 320x568").arg(parser.value(kScreen));
    }
    return options;
}
