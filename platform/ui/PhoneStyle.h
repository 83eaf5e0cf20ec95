#pragma once
#include <QProxyStyle>

// The program's widget style: Fusion, with the text fields' clear button drawn from the
// program's pre-rasterised picture "lineedit_clear_button" (at 1x and 2x), so that no image
// decoder, and no image-format plugin, is loaded to show a field. Without that picture among
// the resources the clear button is Fusion's own.
class PhoneStyle final : public QProxyStyle {
    Q_OBJECT
public:
    PhoneStyle();

    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                                     const QWidget *widget = nullptr) const override;
};
