#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/EventCode.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::db {
class Door;
class User;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

// What the event and alert views share about events: the texts of event
// codes and which alerts a view shows.
// A QObject only so that its texts are translated in its own context.
class PORVANE_CLIENT_CORE_EXPORT EventHelper : public QObject
{
    Q_OBJECT

public:
    EventHelper() = delete;

    // Code 0 is an undefined event whatever the entity model says of it.
    static QString getEventCodeDescription(sarvik::db::EventCode code);

    // Whether a view of the doors and controllers shows the event: every
    // event when either list is absent; otherwise an event with a door when
    // its door is listed, one without when its controller (0: none) is.
    static bool shouldShowEvent(const std::optional<QList<int>>& doorIds,
                                const std::optional<QList<int>>& controllerIds,
                                const std::shared_ptr<sarvik::common::EventProjection>& event);
};

} // namespace sarvik::client
