#pragma once

#include "vexa_common_export.h"

#include "qorb/common/DelegateConnection.h"

#include <QUuid>

#include <functional>
#include <memory>

class QObject;

namespace sarvik::common {

// The push channel of the service interfaces: a value-typed function that a
// backend calls later or repeatedly. Shared as std::shared_ptr<ICallback> or
// as the typed Callback<T>.
class VEXA_COMMON_EXPORT ICallback : public std::enable_shared_from_this<ICallback>
{
public:
    virtual ~ICallback();

    virtual QUuid getToken() const = 0;
    // A removed callback delivers nothing.
    virtual bool isRemoved() const = 0;
    virtual qorb::common::DelegateConnection addCleanup(std::function<void()> action) = 0;
    virtual bool removeCleanup(const qorb::common::DelegateConnection& connection) = 0;
    // Runs the clean-up actions at most once, marks the callback removed and
    // drops its function.
    virtual void doCleanup() = 0;
    virtual QObject* getContext() const = 0;
    virtual bool isContextDestroyed() const = 0;
    virtual void setContext(QObject* context) = 0;
    // Cleaning up either of the two callbacks cleans up the other.
    virtual void cleanupWithOther(std::weak_ptr<ICallback> other) = 0;
    virtual void clearFunction() = 0;
};

} // namespace sarvik::common
