#pragma once

#include "porvane_client_core_export.h"
#include "helpers/GenericEventFilter.h"

#include <QEvent>
#include <QList>

#include <functional>

namespace sarvik::client {

// Calls back on events of the listed types (a click's release, a double
// click) and consumes them; every other event passes on.
class PORVANE_CLIENT_CORE_EXPORT OnClickFilter : public GenericEventFilter
{
public:
    OnClickFilter(QObject* parent, std::function<void()> callback, QList<QEvent::Type> eventTypes);
};

} // namespace sarvik::client
