#pragma once

#include "porvane_client_core_export.h"

#include <QString>

namespace sarvik::client::core {

// Opens a manual the program carries in the desktop's PDF viewer.
class PORVANE_CLIENT_CORE_EXPORT OpenManualHelper
{
public:
    OpenManualHelper() = delete;

    // A path such as ":/help/Manual_hu.pdf"; a language without a manual
    // falls back to the English one. The manual is copied under its own
    // name into the program's cache folder, never over a file of the
    // operator's, and the viewer opens the copy; when the copy cannot be
    // written, nothing opens. True when the viewer took the copy.
    static bool openManual(const QString& path);
};

} // namespace sarvik::client::core
