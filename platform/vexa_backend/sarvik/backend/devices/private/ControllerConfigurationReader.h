#pragma once

#include "sarvik/backend/devices/private/ControllerConfiguration.h"
#include "sarvik/backend/devices/private/ControllerScope.h"

#include <memory>

namespace sarvik::backend {

class KeypadCodes;
class StoreEntityService;

// Reads from the store the configuration a controller should hold now:
// the users with rights at its readers (ControllerScope), their user IDs,
// PINs (as salted digests) and cards, the time profiles of those rights,
// its doors with their readers (kind, mode and the codes they take), door
// profiles, managers and threatcode alerts, the threatcode and supercode
// (as salted digests), and its power supply's battery test schedule.
class ControllerConfigurationReader
{
public:
    explicit ControllerConfigurationReader(std::shared_ptr<StoreEntityService> store);

    // Throws InvalidData for an unknown or deleted controller.
    ControllerConfiguration read(int acuId) const;

private:
    static void readUsers(const QSqlDatabase& db, const ControllerScope::Privileges& privileges, int acuId,
                          ControllerConfiguration& config);
    static void readDoors(const QSqlDatabase& db, const ControllerScope::Layout& layout, int acuId,
                          const KeypadCodes& codes, ControllerConfiguration& config);

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
