#include "models/columns/UserInitialLocationColumn.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationUserRelation.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>

namespace sarvik::client::core {

namespace {

bool isUsable(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String("-");
}

} // namespace

UserInitialLocationColumn::UserInitialLocationColumn(int evacuationId, QObject* parent)
    : EntityModelColumn(QCoreApplication::translate("ImportExportColumns", "Initial location"), parent),
      evacuationId(evacuationId)
{
}

UserInitialLocationColumn::~UserInitialLocationColumn() = default;

QVariant UserInitialLocationColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (role != Qt::DisplayRole || !user)
        return {};
    const auto predicate = common::Predicate(common::Predicate::Equal, db::Evacuation::Id, evacuationId)
                               .inContext(db::HandleType(-191));
    // A user has one record per evacuation; should the data hold more, the first one counts.
    const auto records = user->getManyEvacuations<1>(predicate);
    if (records.isEmpty() || !records.first().second)
        return QStringLiteral("-");
    const auto& record = records.first().second;
    const QString context = QStringLiteral("Door name");
    const QString reader = common::Localizer::localize(record->getInitialReaderName(), context);
    const QString zone = common::Localizer::localize(record->getInitialZoneName(), context);
    if (isUsable(reader) && isUsable(zone))
        return tr("%1 (in zone: %2)").arg(reader, zone);
    if (isUsable(reader))
        return reader;
    if (isUsable(zone))
        return zone;
    return QStringLiteral("-");
}

} // namespace sarvik::client::core
