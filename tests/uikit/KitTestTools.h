#pragma once
#include "platform/ui/NavigationController.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UiStyle.h"
#include "support/ScreenRig.h"
#include "support/TestContext.h"
#include "support/UiTestTools.h"
#include "uikit/KitResources.h"

#include <QApplication>
#include <QImage>
#include <memory>
#include <QWidget>
#include <QtTest>

// Helpers of the kit's widget tests: the suite's look and a case's end, waiting for navigation
// steps, and pixel counts of rendered widgets (gestures are in support/UiTestTools.h).
namespace KitTestTools {

// Waits until every navigation step and animation has ended and deferred deletes have run.
inline void settle() { QVERIFY(::settle()); }

// The program's look and pictures, once per suite.
inline void prepareKit()
{
    UiStyle::apply(*qApp);
    KitResources::init();
}

// The end of a case: its window goes (and what it left for deletion) before its context.
inline void endCase(std::unique_ptr<PhoneWindow> &window, std::unique_ptr<TestContext> &context)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    context.reset();
}

// Pixels of the image within `tolerance` of the colour in each channel.
inline int countPixels(const QImage &image, const QColor &color, int tolerance = 40)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = QColor::fromRgba(rgb.pixel(x, y));
            if (c.alpha() > 128 && std::abs(c.red() - color.red()) <= tolerance &&
                std::abs(c.green() - color.green()) <= tolerance && std::abs(c.blue() - color.blue()) <= tolerance)
                ++n;
        }
    return n;
}

}
