/*
 * Supplies the text fields' clear button from the program's own picture and leaves everything else
 * to Fusion, which is also the fallback when that picture is missing.
 */
#include "platform/ui/PhoneStyle.h"

#include "platform/ui/Images.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>

PhoneStyle::PhoneStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon PhoneStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon == SP_LineEditClearButton) {
        static const QString kPicture = QStringLiteral("lineedit_clear_button");
        if (Images::exists(kPicture)) {
            QIcon icon;
            // With both pixmaps in one icon, QIcon can choose by device pixel ratio.
            for (const qreal scale : {1.0, 2.0})
                icon.addPixmap(QPixmap::fromImage(Images::named(kPicture, scale)));
            return icon;
        }
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
