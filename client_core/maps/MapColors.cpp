#include "maps/MapColors.h"

namespace sarvik::client {

const QColor mapIconKeyColor(255, 255, 255, 255);
const QColor mapColorWhite(255, 255, 255, 255);
const QColor mapColorRed(128, 64, 64, 255);
const QColor mapColorGreen(64, 128, 64, 255);
const QColor mapColorBlue(64, 64, 128, 255);
const QColor mapColorYellow(255, 255, 64, 255);
const QColor mapColorCyan(64, 255, 255, 255);
const QColor mapColorMagenta(255, 64, 255, 255);

} // namespace sarvik::client
