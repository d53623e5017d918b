/*
 * Puts the reader and zone where a user was at the start of one evacuation into a single cell
 * text. Each display call looks the user's record up again, localizes both names as door names and
 * shows whichever of them is usable, with a dash when neither is.
 */
#include "models/columns/UserInitialLocationColumn.h"

#include "models/columns/UserEvacuationRecord.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>

namespace sarvik::client::core {

UserInitialLocationColumn::UserInitialLocationColumn(int evacuationId, QObject* parent)
    : EntityModelColumn(QCoreApplication::translate("ImportExportColumns", "Initial location"), parent),
      evacuationId(evacuationId)
{
}

UserInitialLocationColumn::~UserInitialLocationColumn() = default;

QVariant UserInitialLocationColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    // A null or non-user row gets an empty cell; the dash is kept for users.
    if (role != Qt::DisplayRole || !std::dynamic_pointer_cast<db::User>(entity))
        return {};
    const auto record = UserEvacuationRecord::find(entity, evacuationId).second;
    if (!record)
        return QStringLiteral("-");
    const QString context = QStringLiteral("Door name");
    const QString reader = common::Localizer::localize(record->getInitialReaderName(), context);
    const QString zone = common::Localizer::localize(record->getInitialZoneName(), context);
    // Reader "Gate 1" and zone "Yard" give "Gate 1 (in zone: Yard)".
    if (UserEvacuationRecord::isUsableName(reader) && UserEvacuationRecord::isUsableName(zone))
        return tr("%1 (in zone: %2)").arg(reader, zone);
    if (UserEvacuationRecord::isUsableName(reader))
        return reader;
    if (UserEvacuationRecord::isUsableName(zone))
        return zone;
    return QStringLiteral("-");
}

} // namespace sarvik::client::core
