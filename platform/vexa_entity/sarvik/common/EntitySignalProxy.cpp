/*
 * Lets code outside the class raise the entity signal, moving the tag on and passing the list
 * through unchanged.
 */
#include "sarvik/common/EntitySignalProxy.h"

namespace sarvik::common {

EntitySignalProxy::EntitySignalProxy() = default;
EntitySignalProxy::~EntitySignalProxy() = default;

void EntitySignalProxy::emitDirectSignal(const QList<std::shared_ptr<db::Entity>>& entities,
                                         std::shared_ptr<SignalTag> tag)
{
    emit directSignal(entities, std::move(tag));
}

} // namespace sarvik::common
