/*
 * Declares the command-line options from one table and turns the parsed result into an AppOptions
 * value. Both addTo and read walk kSettings, so a row added there is accepted, listed in the help
 * and collected without further code. The screen size is handled apart, because its value must
 * match a known device profile and ends up in a field of its own. A size that matches none is
 * reported through the error text, which leaves the decision about ending the program to the
 * caller.
 */
#include "app/AppOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {
// One row of the option table. The name is both the spelling after "--" and the key under which
// read stores the value. Name and value name are converted as Latin-1 but the description as
// UTF-8, so text beyond Latin-1 belongs in the description only.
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

// Kept out of kSettings so that the size does not land in the settings map; addTo and read share
// the constant so that both use the same spelling.
const QString kScreen = QStringLiteral("screen");
}

void AppOptions::addTo(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Finds and books package-tour routes of the travel site's agencies. Each setting option "
                       "overrides the build's value and its WANDELO_<NAME> environment variable."));
    parser.addHelpOption();
    for (const SettingOption &o : kSettings)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.description),
                                            QString::fromLatin1(o.valueName)));
    parser.addOption(QCommandLineOption(kScreen,
                                        QStringLiteral("Size of the phone screen the window takes, in points: "
                                                       "320x480 (the default) or 320x568."),
                                        QStringLiteral("WxH")));
}

AppOptions AppOptions::read(const QCommandLineParser &parser)
{
    AppOptions options;
    for (const SettingOption &o : kSettings) {
        const QString name = QString::fromLatin1(o.name);
        // Without this test every option left out would be entered with an empty text. When an
        // option is given twice, value() yields the last one: "--quit-after 5 --quit-after 0"
        // stores "0".
        if (parser.isSet(name))
            options.settings.insert(name, parser.value(name));
    }
    if (parser.isSet(kScreen)) {
        // Spaces and capitals are forgiven, so " 320X568 " is compared as "320x568". The profile's
        // name is compared as it stands and therefore has to be lower case.
        const QString size = parser.value(kScreen).trimmed().toLower();
        bool known = false;
        // A new screen kind has to be added to this list, to the help text in addTo and to the
        // message below.
        for (const DeviceProfile::Kind kind : {DeviceProfile::Kind::Phone480, DeviceProfile::Kind::Phone568})
            if (size == DeviceProfile::forKind(kind).name()) {
                options.screen = kind;
                known = true;
            }
        // Quotes the text as typed, not the normalised one; the screen stays at its default of
        // Phone480.
        if (!known)
            options.error = QStringLiteral("unknown screen size \"%1\": use 320x480 or 320x568").arg(parser.value(kScreen));
    }
    return options;
}
