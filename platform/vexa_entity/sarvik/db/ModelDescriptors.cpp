#include "sarvik/db/ModelDescriptors.h"

#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"
#include "sarvik/common/SignalTag.h"

namespace sarvik::db {

void ModelDescriptors::staticInit()
{
    // The signal proxies' arguments, so queued connections can carry them.
    qRegisterMetaType<std::shared_ptr<common::SignalTag>>();
    qRegisterMetaType<QList<std::shared_ptr<Entity>>>();
    qRegisterMetaType<QList<common::RelationSignalProxy::Data>>();
    qRegisterMetaType<QList<QPair<common::RelationSignalProxy::Data, common::RelationSignalProxy::Data>>>();
    registerMetaTypes();
    getLatestModelDescriptor();
}

std::shared_ptr<const qorb::db::ModelDescriptor> ModelDescriptors::getLatestModelDescriptor()
{
    static const std::shared_ptr<const qorb::db::ModelDescriptor> model = build();
    return model;
}

} // namespace sarvik::db
