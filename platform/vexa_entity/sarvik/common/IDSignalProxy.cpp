/*
 * Gives callers a public way to emit the id signal, moving the tag into it.
 */
#include "sarvik/common/IDSignalProxy.h"

namespace sarvik::common {

IDSignalProxy::IDSignalProxy() = default;
IDSignalProxy::~IDSignalProxy() = default;

void IDSignalProxy::emitDirectSignal(const QList<int>& ids, std::shared_ptr<SignalTag> tag)
{
    emit directSignal(ids, std::move(tag));
}

} // namespace sarvik::common
