#include "local/facades/ArgumentRelay.h"

#include "sarvik/common/DataSet.h"

namespace sarvik::local {

std::shared_ptr<common::DataSet> relayToBackend(const std::shared_ptr<common::DataSet>& caller,
                                                std::shared_ptr<common::DataSet> clone, common::CallbackHolder*,
                                                const AdministratorPtr&)
{
    if (!clone)
        return clone;
    clone->addPersistingHandler([caller](common::DataSet&, const QMap<db::EntityType, QList<int>>& ids) {
        caller->invokePersistingHandlers(ids);
    });
    clone->addPersistedHandler([caller](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        caller->invokePersistedHandlers(ids);
    });
    return clone;
}

} // namespace sarvik::local
