// The launch baseline: a bare Qt window of the phone's size that draws one line of Chinese
// text, quitting once it has first been painted.
#include "app/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QLabel window(QStringLiteral("北京出发 三亚双飞五日游"));
    window.setFixedSize(320, 480);
    window.show();
    return QApplication::exec();
}
