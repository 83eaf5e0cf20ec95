#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>

// The running version of the application and what the service's version file said about the
// newest one: its version, its store link, what is new, and the rating-notice frequency.
class UpdateInfo final {
public:
    UpdateInfo();  // curVersion = the application's version

    // Present text keys replace their fields, a present number replaces the frequency;
    // missing keys keep what an earlier file said.
    void updateWithRemoteVersionInfoDict(const QJsonObject &dict);
    // A newer version is published: version and link are known (an empty link counts) and the
    // running version sorts before the published one, digit runs compared by value.
    [[nodiscard]] bool hasNewVersion() const;

    // <0, 0, >0 as a sorts before, with or after b; digit runs compare by their numeric value.
    [[nodiscard]] static int compareVersions(const QString &a, const QString &b);
    // Only an absolute http or https address with a host can be opened as a store link.
    [[nodiscard]] static bool isUsableStoreLink(const QString &link);

    QString curVersion;
    std::optional<QString> latestVersion;  // "latest_version"
    std::optional<QString> latestVerLink;  // "latest_ver_link"
    QString updateTips;                    // "update_tips"
    int ratingNoticeFreq = 0;              // "rating_notice_freq", kept but not used
};
