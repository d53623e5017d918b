#pragma once

#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QMap>
#include <QString>

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The configurations the controllers hold, by serial, kept in the store:
// a real controller keeps its memory while the server restarts.
class ReceivedConfigurationStore
{
public:
    explicit ReceivedConfigurationStore(StoreEntityService& store);

    // Empty: the controller holds nothing.
    void save(const QString& serial, const std::optional<ControllerConfiguration>& held);
    // A damaged entry is left out, with a warning.
    QMap<QString, ControllerConfiguration> load() const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
