// The launch baseline as a process: the bare window, quitting once it has first been painted.
#include "app/QuitAfterFirstPaint.h"
#include "bench/BareWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    const auto window = BareWindow::make();
    window->show();
    return QApplication::exec();
}
