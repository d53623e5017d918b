#pragma once

class QApplication;

namespace sarvik::client {

// Makes the program's typeface the application font: the bundled one when
// the build found it, otherwise the system's sans-serif face. Call once,
// after the application object exists and before any window is built.
void installApplicationFonts(QApplication& application);

} // namespace sarvik::client
