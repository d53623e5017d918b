#pragma once

#include "vexa_common_export.h"

#include <memory>

namespace sarvik::common {

class ICallback;

// A callback holder's owning reference to one of its callbacks.
class VEXA_COMMON_EXPORT CallbackCleaner
{
public:
    explicit CallbackCleaner(std::shared_ptr<ICallback> callback);
    virtual ~CallbackCleaner();
    CallbackCleaner(const CallbackCleaner&) = delete;
    CallbackCleaner& operator=(const CallbackCleaner&) = delete;

    const std::shared_ptr<ICallback>& getCallback() const;

private:
    std::shared_ptr<ICallback> _callback;
};

} // namespace sarvik::common
