#pragma once
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh application context in its own temporary folder for each test case, and the log
// lines written meanwhile.
class TestContext final {
public:
    TestContext();
    ~TestContext();
    TestContext(const TestContext &) = delete;
    TestContext &operator=(const TestContext &) = delete;

    // Rebuilds the context over the same folder, as a new run of the program would find it.
    void rebuild();
    void setSetting(const QString &name, const QString &value);
    [[nodiscard]] QString home() const { return dir_.path(); }

    static QStringList &logLines();  // every message since the last clearLog
    static void clearLog();

private:
    void build();
    QTemporaryDir dir_;
    QMap<QString, QString> settings_;
};
