/*
 * Turns each emit call into the matching signal. The lists go out unchanged, even when empty, and
 * the tag is moved because the parameter is already its own reference.
 */
#include "sarvik/common/RelationSignalProxy.h"

namespace sarvik::common {

RelationSignalProxy::RelationSignalProxy() = default;
RelationSignalProxy::~RelationSignalProxy() = default;

void RelationSignalProxy::emitDirectSignal(const QList<Data>& data, std::shared_ptr<SignalTag> tag)
{
    emit directSignal(data, std::move(tag));
}

void RelationSignalProxy::emitDirectChangeSignal(const QList<QPair<Data, Data>>& changes,
                                                 std::shared_ptr<SignalTag> tag)
{
    emit directChangeEmission(changes, std::move(tag));
}

} // namespace sarvik::common
