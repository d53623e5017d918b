#pragma once

#include "ForwardingAuthentication.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QSemaphore>

#include <memory>
#include <optional>

// The program's authentication service, whose answer to a change of the
// operator's address the test holds until it lets it go.
class HeldAnswers : public fixtures::ForwardingAuthentication
{
public:
    HeldAnswers(std::shared_ptr<sarvik::common::IAuthenticationService> real,
                std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : ForwardingAuthentication(std::move(real)), tasks(std::move(tasks))
    {
    }
    ~HeldAnswers() override { release(); }

    // Lets the held call (and every later one) through.
    void release() { gate->release(1000); }

    Task setAdminData(Context context, std::optional<QString> fullName, std::optional<QString> phone,
                      std::optional<QString> email) override
    {
        if (!email)
            return real->setAdminData(context, fullName, phone, email);
        return tasks->createTask([real = real, gate = gate, context, fullName, phone, email](const Task&) {
            {
                const qorb::common::WorkerBlockScope lend;
                gate->acquire();
            }
            real->setAdminData(context, fullName, phone, email)->runSync(true);
        });
    }

private:
    const std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    const std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
};
