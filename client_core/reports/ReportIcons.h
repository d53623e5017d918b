#pragma once

#include "porvane_client_core_export.h"

#include <QString>

namespace sarvik::client {

// The resource paths of the report kinds' pictures, for plug-ins.
class PORVANE_CLIENT_CORE_EXPORT ReportIcons
{
public:
    ReportIcons() = delete;

    static const QString Attendance;
    static const QString Shift;
    static const QString Worktime;
};

} // namespace sarvik::client
