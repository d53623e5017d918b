#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QPair>
#include <QString>

namespace sarvik::client {

// The option lists of the worktime features' controls.
class PORVANE_CLIENT_CORE_EXPORT ClientWorktimeHelper
{
public:
    ClientWorktimeHelper() = delete;

    // (text, minutes) of every rounding unit, 1 meaning no rounding.
    static QList<QPair<QString, int>> getWorktimeRoundingChoices();
    // (text, minutes into the unit from which it rounds up): the unit
    // itself rounds down always, 0 up always; none for the unit 1.
    static QList<QPair<QString, int>> getRoundUpChoices(int unit);
};

} // namespace sarvik::client
