#pragma once
#include <QList>
#include <QString>

// Every timed notice shown in this run, newest last, so tests can read what the user saw.
class NoticeRecorder final {
public:
    struct Entry {
        QString text;
        double duration = 0;
    };
    static NoticeRecorder &Instance();
    void record(const QString &text, double duration) { entries_.append({text, duration}); }
    [[nodiscard]] const QList<Entry> &entries() const { return entries_; }
    [[nodiscard]] QStringList texts() const;
    void clear() { entries_.clear(); }

private:
    QList<Entry> entries_;
};
