#pragma once

#include "porvane_client_core_export.h"

#include <QColor>

namespace sarvik::client {

// Floor-map colours. Icon pixels of mapIconKeyColor (compared without their
// alpha) take the map object's colour; the named ones are the map palette's.
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapIconKeyColor;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorWhite;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorRed;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorGreen;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorBlue;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorYellow;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorCyan;
PORVANE_CLIENT_CORE_EXPORT extern const QColor mapColorMagenta;

} // namespace sarvik::client
