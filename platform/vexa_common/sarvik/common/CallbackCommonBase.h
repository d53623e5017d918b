#pragma once

#include "sarvik/common/ICallback.h"

#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::common {

// The part of every callback that does not depend on the value type: token,
// context object, removal, clean-up actions and the deliveries in flight.
// Three locks guard it (context, state, running) and none is held while a
// callback function or a clean-up action runs.
class VEXA_COMMON_EXPORT CallbackCommonBase : public ICallback
{
public:
    ~CallbackCommonBase() override;
    CallbackCommonBase(const CallbackCommonBase&) = delete;
    CallbackCommonBase& operator=(const CallbackCommonBase&) = delete;

    QUuid getToken() const override;
    bool isRemoved() const override;
    qorb::common::DelegateConnection addCleanup(std::function<void()> action) override;
    bool removeCleanup(const qorb::common::DelegateConnection& connection) override;
    void doCleanup() override;
    QObject* getContext() const override;
    bool isContextDestroyed() const override;
    void setContext(QObject* context) override;
    void cleanupWithOther(std::weak_ptr<ICallback> other) override;

protected:
    CallbackCommonBase(const QUuid& token, QObject* context);

    // The destructor's clean-up: the clean-up actions if they have not run
    // yet, then the template's last step.
    void clean(const std::function<void()>& lastStep);

    // The state lock also guards the template's function, so that a delivery
    // never copies it while a clean-up drops it.
    std::unique_lock<std::mutex> lockState() const;
    bool isRemovedLocked() const;

    // False, with a warning, when the context object has been destroyed.
    bool checkContextAlive() const;
    // Runs the job on the context object's thread (or here without one) and
    // returns once it has run or can no longer run.
    void deliver(std::function<void()> job, bool cleanup);

    void setRunning(quint64 marker, bool running);
    // Blocks while the delivery is in flight, lending the worker's pool slot.
    void waitWhileRunning(quint64 marker);

private:
    struct State;

    bool markRemoved();
    void runCleanupActions();
    void postToContext(std::function<void()> job, quint64 marker);

    const QUuid _token;
    std::shared_ptr<State> _state;
};

} // namespace sarvik::common
