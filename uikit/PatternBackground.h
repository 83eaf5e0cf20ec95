#pragma once
#include <QString>

class QWidget;

// Fills a widget's background with a picture repeated as a pattern (the screens' common
// background by default).
class PatternBackground final {
public:
    static void fill(QWidget *view, const QString &picture = QStringLiteral("common_background_1"));
};
