#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The file in which a stand-in service keeps its state between runs: "state.json" in a folder
// of its own (made 0700, the file 0600). Reading an unreadable file moves it aside; writing
// replaces the whole file, and only when its content changed.
class StandInStateFile final {
public:
    explicit StandInStateFile(const QString &dir);

    [[nodiscard]] QString path() const;
    // Makes the folder and reads the file: an empty object when there is none yet. False, with
    // the reason, when the folder cannot be made or the file is not a JSON object (it is then
    // renamed to "state.json.unreadable" and an empty object is answered).
    bool read(QJsonObject *state, QString *problem);
    // False, with the reason, when the file could not be replaced.
    bool write(const QJsonObject &state, QString *problem);

private:
    QString dir_;
    QByteArray written_;  // the content on disk as last read or written
};
