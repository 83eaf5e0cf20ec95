#pragma once
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// Usage analytics: the client is started with the application key and the distribution
// channel, then takes events (with labels), timed events and page views. Each record is one
// JSON object per line in "analytics.jsonl" under Caches and is kept in memory for tests.
// The application key is never written out; the start record carries a short digest of it.
class Analytics final {
public:
    struct Record {
        QString type;      // "start", "event", "event_begin", "event_end", "page_begin", "page_end"
        QString id;        // event id or page name
        QString label;     // may be empty
        double duration = -1;  // seconds, for ends that follow a begin; -1 otherwise
    };

    static Analytics &Instance();

    void startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId);
    [[nodiscard]] bool isStarted() const { return started_; }
    [[nodiscard]] QString channelId() const { return channel_; }

    void event(const QString &eventId);
    void event(const QString &eventId, const QString &label);
    void beginEvent(const QString &eventId);
    void endEvent(const QString &eventId);
    void endEvent(const QString &eventId, const QString &label);
    void beginLogPageView(const QString &pageName);
    void endLogPageView(const QString &pageName);

    [[nodiscard]] const QList<Record> &records() const { return records_; }
    [[nodiscard]] static QString filePath();
    // A short digest that names the key without revealing it.
    [[nodiscard]] static QString keyDigest(const QString &appKey);

private:
    void write(const Record &record, QJsonObject extra = {});
    double endOf(QHash<QString, QDateTime> &running, const QString &id);

    bool started_ = false;
    QString channel_;
    QHash<QString, QDateTime> events_;
    QHash<QString, QDateTime> pages_;
    QList<Record> records_;
};
