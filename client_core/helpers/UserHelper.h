#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QString>

namespace sarvik::client {

// PIN codes for new users and the user-name display formats.
class PORVANE_CLIENT_CORE_EXPORT UserHelper
{
public:
    UserHelper() = delete;

    // A random number of the given digits (1 to 19), zero-padded, never all
    // zeros.
    static QString generatePIN(int digits);
    // The keys of the name display format setting, untranslated; the settings
    // page shows them translated in the context "NameDisplayFormat".
    static QList<QString> getDisplayFormatStrings();
};

} // namespace sarvik::client
