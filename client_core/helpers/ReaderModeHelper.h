#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/ReaderMode.h"

#include <QList>

namespace sarvik::client {

// The reader modes an operator may choose.
class PORVANE_CLIENT_CORE_EXPORT ReaderModeHelper
{
public:
    // Every reader mode but the two activity-code modes (4 and 5), in the
    // enumeration's order.
    static QList<db::ReaderMode> getAllReaderModeValues();
    static bool isActivityCodeMode(db::ReaderMode mode);
};

} // namespace sarvik::client
