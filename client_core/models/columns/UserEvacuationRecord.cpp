#include "models/columns/UserEvacuationRecord.h"

#include "sarvik/common/HandlePredicate.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

UserEvacuationRecord::Record UserEvacuationRecord::find(const std::shared_ptr<db::Entity>& entity, int evacuationId)
{
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (!user)
        return {};
    const common::HandlePredicate<db::HandleType::EvacuationUserRelation_EvacuationsHandle> ofEvacuation(
        common::Predicate(common::Predicate::Equal, db::Evacuation::Id, evacuationId));
    const auto records = user->getManyEvacuations<1>(ofEvacuation, common::RelationQueryMethod::Current,
                                                     common::EntityQueryMethod::Current);
    return records.isEmpty() ? Record() : records.first();
}

bool UserEvacuationRecord::isUsableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String("-");
}

} // namespace sarvik::client::core
