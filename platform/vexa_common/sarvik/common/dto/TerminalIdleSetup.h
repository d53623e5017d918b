#pragma once

#include <QMetaType>

namespace sarvik::common {

// What an attendance terminal shows while nobody uses it.
enum class TerminalIdleSetup : int {
    Logo = 0,
    StockImageSlide = 1,
    CustomImageSlide = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalIdleSetup)
