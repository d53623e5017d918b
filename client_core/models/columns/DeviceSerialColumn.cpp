/*
 * Tries the row's entity as an ACU, then as a WorktimeTerminal, and gives the display role the
 * serial of the type that fits.
 */
#include "models/columns/DeviceSerialColumn.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/WorktimeTerminal.h"

namespace sarvik::client::core {

DeviceSerialColumn::DeviceSerialColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent) {}

QVariant DeviceSerialColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    if (const auto acu = std::dynamic_pointer_cast<db::ACU>(entity))
        return acu->getSerial();
    if (const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(entity))
        return terminal->getSerial();
    // A null entity ends here too, since casting a null pointer yields null.
    return {};
}

} // namespace sarvik::client::core
