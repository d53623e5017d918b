/*
 * Finds out whether the row is an ACU or a worktime terminal and shows that class's own type
 * enumeration as translated text, for the display role only.
 */
#include "models/columns/DeviceTypeColumn.h"

#include "models/columns/EnumDescription.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/WorktimeTerminal.h"

namespace sarvik::client::core {

DeviceTypeColumn::DeviceTypeColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent) {}

QVariant DeviceTypeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    // The enumeration's type selects the translation context, and a value without a description
    // shows as its number.
    if (const auto acu = std::dynamic_pointer_cast<db::ACU>(entity))
        return translatedDescription(acu->getAcuType());
    if (const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(entity))
        return translatedDescription(terminal->getTerminalType());
    return {};
}

} // namespace sarvik::client::core
