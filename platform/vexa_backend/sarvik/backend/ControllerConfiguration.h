#pragma once

#include "sarvik/db/DoorTimelineOperation.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

namespace sarvik::backend {

// What a controller holds to decide cards at its readers by itself: the
// whole configuration the store asks of it, sent in one upload. The
// controller keeps the last one it received completely.
struct ControllerConfiguration
{
    // The fields are filled in by the configuration reader; the upload
    // passes the value on untouched.
    bool operator==(const ControllerConfiguration& other) const;
    bool operator!=(const ControllerConfiguration& other) const { return !(*this == other); }
};

} // namespace sarvik::backend
