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
    // falls back to the English one. The manual is copied to "Manual.pdf"
    // in the home folder, which the viewer opens.
    static void openManual(const QString& path);
};

} // namespace sarvik::client::core
