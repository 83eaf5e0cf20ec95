/*
 * Installs the application-wide style, font and palette, filling the palette from the class's
 * colour functions, and builds pixel-sized fonts of one family.
 */
#include "platform/ui/UiStyle.h"

#include "platform/ui/PhoneStyle.h"

#include <QApplication>
#include <QPalette>

QString UiStyle::fontFamily() { return QStringLiteral("Noto Sans CJK SC"); }

QFont UiStyle::font(int pixelSize, bool bold)
{
    QFont f(fontFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void UiStyle::apply(QApplication &app)
{
    QApplication::setStyle(new PhoneStyle);
    QApplication::setFont(font(kBodySize));

    // The palette is copied after the style is installed, since installing one can change it;
    // roles not set below keep the values they have at that point.
    QPalette p = app.palette();
    p.setColor(QPalette::Window, background());
    p.setColor(QPalette::Base, cell());
    p.setColor(QPalette::AlternateBase, background());
    p.setColor(QPalette::WindowText, text());
    p.setColor(QPalette::Text, text());
    p.setColor(QPalette::ButtonText, text());
    p.setColor(QPalette::Button, cell());
    p.setColor(QPalette::PlaceholderText, hintText());
    p.setColor(QPalette::Highlight, primary());
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primary());
    p.setColor(QPalette::Mid, separator());
    QApplication::setPalette(p);
}
