#include "sarvik/common/CallbackCleaner.h"

#include "sarvik/common/ICallback.h"

namespace sarvik::common {

CallbackCleaner::CallbackCleaner(std::shared_ptr<ICallback> callback) : _callback(std::move(callback)) {}

CallbackCleaner::~CallbackCleaner() = default;

const std::shared_ptr<ICallback>& CallbackCleaner::getCallback() const
{
    return _callback;
}

} // namespace sarvik::common
