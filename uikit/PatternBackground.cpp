
/*
 * Makes a named picture the widget's Window brush, which Qt repeats whenever it fills that
 * widget's background.
 */
#include "platform/ui/Images.h"
#include "uikit/PatternBackground.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

void PatternBackground::fill(QWidget *view, const QString &picture)
{
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(Images::named(picture))));
    view->setPalette(p);
}
