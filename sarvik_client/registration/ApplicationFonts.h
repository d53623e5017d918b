#pragma once

#include <QString>

class QApplication;

namespace sarvik::client {

// Replaces the application's fonts by the bundled Montserrat faces and makes
// Montserrat the application font; without them (the build found none) the
// platform's sans-serif default stays. Returns the family now in use from
// the bundle, empty when there was none. Call once, after the application
// object exists and before any window is built.
QString installApplicationFonts(QApplication& application);

} // namespace sarvik::client
