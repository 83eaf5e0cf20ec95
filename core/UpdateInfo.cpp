/*
 * Holds the fields of the version file and decides whether the published version is newer than the
 * running one. Each key is taken only if its JSON type fits, and hasNewVersion stays false until
 * both a version and a link are known. compareVersions walks both strings together, taking digit
 * runs as numbers and other characters one by one.
 */
#include "core/UpdateInfo.h"

#include "BuildSettings.h"

#include <QUrl>

namespace {
// ASCII digits only, unlike QChar::isDigit, which accepts digits of other scripts too.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}

UpdateInfo::UpdateInfo() : curVersion(QString::fromLatin1(BuildSettings::bundleVersion)) {}

void UpdateInfo::updateWithRemoteVersionInfoDict(const QJsonObject &dict)
{
    const QJsonValue version = dict.value(QLatin1String("latest_version"));
    const QJsonValue link = dict.value(QLatin1String("latest_ver_link"));
    const QJsonValue tips = dict.value(QLatin1String("update_tips"));
    const QJsonValue freq = dict.value(QLatin1String("rating_notice_freq"));
    if (version.isString())
        latestVersion = version.toString();
    if (link.isString())
        latestVerLink = link.toString();
    if (tips.isString())
        updateTips = tips.toString();
    if (freq.isDouble())
        ratingNoticeFreq = freq.toInt();
}

bool UpdateInfo::hasNewVersion() const
{
    if (!latestVersion || !latestVerLink)
        return false;
    return compareVersions(curVersion, *latestVersion) < 0;
}

int UpdateInfo::compareVersions(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < a.size() && isDigit(a[ie]))
                ++ie;
            while (je < b.size() && isDigit(b[je]))
                ++je;
            // Compare by value without overflow: drop leading zeros, then length, then digits.
            qsizetype is = i;
            qsizetype js = j;
            // Stopping one short of the end keeps a digit in an all-zero run, so "0" and "00"
            // match.
            while (is + 1 < ie && a[is] == QLatin1Char('0'))
                ++is;
            while (js + 1 < je && b[js] == QLatin1Char('0'))
                ++js;
            // Without leading zeros the longer run is the larger number: in "1.9" against "1.10"
            // the last runs are 1 and 2 long, so the result is -1.
            if (ie - is != je - js)
                return ie - is < je - js ? -1 : 1;
            const int c = QStringView(a).sliced(is, ie - is).compare(QStringView(b).sliced(js, je - js));
            if (c != 0)
                return c < 0 ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // All shared parts matched, so the text with something left sorts later: "1.2" comes before
    // "1.2.0".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool UpdateInfo::isUsableStoreLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
