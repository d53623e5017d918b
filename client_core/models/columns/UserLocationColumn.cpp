/*
 * Builds the text for a user's latest known place in one evacuation from the reader and zone names
 * in the record that UserEvacuationRecord finds. Both names are localized first and tested
 * afterwards, so the test applies to the text that would be shown.
 */
#include "models/columns/UserLocationColumn.h"

#include "models/columns/UserEvacuationRecord.h"

#include "sarvik/common/Localizer.h"

#include <QCoreApplication>

namespace sarvik::client::core {

UserLocationColumn::UserLocationColumn(int evacuationId, QObject* parent)
    : EntityModelColumn(QCoreApplication::translate("ImportExportColumns", "Last location"), parent),
      evacuationId_(evacuationId)
{
}

QVariant UserLocationColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    const auto [evacuation, record] = UserEvacuationRecord::find(entity, evacuationId_);
    const QString none = QStringLiteral("-");
    // A missing evacuation and a missing record look the same in the cell: a dash.
    if (!evacuation || !record)
        return none;
    const QString context = QStringLiteral("Door name");
    const QString reader = common::Localizer::localize(record->getReaderName(), context, {});
    const QString zone = common::Localizer::localize(record->getZoneName(), context, {});
    const bool hasReader = UserEvacuationRecord::isUsableName(reader);
    const bool hasZone = UserEvacuationRecord::isUsableName(zone);
    if (hasReader && hasZone)
        return tr("%1 (in zone: %2)").arg(reader, zone);
    if (hasReader)
        return reader;
    // Without a usable reader the zone stands alone, without the "in zone" wording.
    return hasZone ? zone : none;
}

} // namespace sarvik::client::core
