#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace sarvik::client {

// The windows a controller opens.
class PORVANE_CLIENT_CORE_EXPORT AcuOpeners
{
public:
    AcuOpeners() = delete;

    // Opens the controller's datasheet in a window of its own; the
    // arguments get "id". Logged when no datasheet is registered.
    static void openACUDatasheet(int controllerId, const QString& name, QMap<QString, QVariant> arguments);
};

} // namespace sarvik::client
