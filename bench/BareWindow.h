#pragma once
// The baseline of the start-up benchmarks, in its own process and inside one: a bare Qt window
// of the phone's size that draws one line of Chinese text.
#include <QLabel>
#include <memory>

namespace BareWindow {

inline std::unique_ptr<QLabel> make()
{
    auto window = std::make_unique<QLabel>(QStringLiteral("北京出发 三亚双飞五日游"));
    window->setFixedSize(320, 480);
    return window;
}

}
