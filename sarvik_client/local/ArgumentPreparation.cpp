/*
 * Decouples the objects a caller passes in from the ones the backend works on, by copying where
 * sharing would let changes leak back.
 */
#include "local/ArgumentPreparation.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::local {

std::shared_ptr<common::DataSet> prepareForBackend(const std::shared_ptr<common::DataSet>& dataSet)
{
    if (!dataSet)
        return nullptr;
    auto copy = dataSet->clone();
    // Holding the caller's data set by shared pointer keeps it alive as long as the copy's
    // handlers exist.
    copy->addPersistingHandler([caller = dataSet](common::DataSet&, const QMap<db::EntityType, QList<int>>& ids) {
        caller->invokePersistingHandlers(ids);
    });
    copy->addPersistedHandler([caller = dataSet](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        caller->invokePersistedHandlers(ids);
    });
    return copy;
}

std::shared_ptr<db::Administrator> prepareForBackend(const std::shared_ptr<db::Administrator>& administrator)
{
    // Null and already detached operators need no copy and pass through.
    if (!administrator || !administrator->isServiceSet())
        return administrator;
    return administrator->cloneConcrete();
}

} // namespace sarvik::local
