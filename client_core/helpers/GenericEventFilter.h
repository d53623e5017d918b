#pragma once

#include "porvane_client_core_export.h"

#include <QObject>

#include <functional>

namespace sarvik::client {

// An event filter made of a function: true stops the event, false lets it
// through. Install it with installEventFilter on the watched objects.
class PORVANE_CLIENT_CORE_EXPORT GenericEventFilter : public QObject
{
public:
    using Filter = std::function<bool(QObject*, QEvent*)>;

    GenericEventFilter(Filter filter, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Filter filter;
};

} // namespace sarvik::client
