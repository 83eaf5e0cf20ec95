#pragma once
#include <QColor>
#include <QFont>

class QApplication;

// The program's look in one place: the palette and fonts of the design, and the application
// font (Noto Sans CJK SC) that both the program and the tests install with apply().
class UiStyle final {
public:
    static void apply(QApplication &app);

    [[nodiscard]] static QString fontFamily();  // "Noto Sans CJK SC"
    // A font of the family in pixels; bold when asked.
    [[nodiscard]] static QFont font(int pixelSize, bool bold = false);

    [[nodiscard]] static QColor primary() { return QColor(0x1A, 0x8F, 0xE3); }
    [[nodiscard]] static QColor primaryPressed() { return QColor(0x15, 0x73, 0xBA); }
    [[nodiscard]] static QColor accent() { return QColor(0xFF, 0x6A, 0x00); }
    [[nodiscard]] static QColor oldPrice() { return QColor(0x99, 0x99, 0x99); }
    [[nodiscard]] static QColor background() { return QColor(0xF2, 0xF3, 0xF5); }
    [[nodiscard]] static QColor cell() { return QColor(Qt::white); }
    [[nodiscard]] static QColor separator() { return QColor(0xE3, 0xE5, 0xE8); }
    [[nodiscard]] static QColor text() { return QColor(0x22, 0x22, 0x22); }
    [[nodiscard]] static QColor secondaryText() { return QColor(0x66, 0x66, 0x66); }
    [[nodiscard]] static QColor hintText() { return QColor(0x99, 0x99, 0x99); }
    [[nodiscard]] static QColor placeholder() { return QColor(0xE9, 0xEB, 0xEE); }
    [[nodiscard]] static QColor cellSelected() { return QColor(0xE6, 0xEE, 0xF6); }

    static constexpr int kBodySize = 15;
    static constexpr int kSecondarySize = 13;
    static constexpr int kSmallSize = 12;
    static constexpr int kTitleSize = 17;
    // How long the interface's movements take: pushes and presentations, sheets and pickers,
    // folding sections, a scroll view springing back, the banner turning a page.
    static constexpr int kAnimationMs = 250;
};
