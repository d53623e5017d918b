#pragma once

#include "vexa_common_export.h"

#include <memory>

class QObject;

namespace sarvik::common {

class CallbackCleaner;
template <typename T>
class Callback;

// Owns the callbacks made for it. Destroying the holder cleans all of them
// up, which ends the subscriptions that deliver to them.
class VEXA_COMMON_EXPORT CallbackHolder
{
public:
    // With providesContext the holder keeps a context object on the thread
    // that constructs it, so that its callbacks run there.
    explicit CallbackHolder(bool providesContext = false);
    virtual ~CallbackHolder();
    CallbackHolder(const CallbackHolder&) = delete;
    CallbackHolder& operator=(const CallbackHolder&) = delete;

    // The context object for this holder's callbacks; null when the holder
    // was made without one.
    QObject* provideContext() const;

private:
    template <typename T>
    friend class Callback;

    void registerCallback(std::shared_ptr<CallbackCleaner> cleaner);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sarvik::common
