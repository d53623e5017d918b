#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/Privilege.h"

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::client {

class ScheduleEditor;

// What the time profile and door profile editors share: their page's
// privilege opens them (read access) and lets them change the profile (full
// access); "cloneProfileId" names the profile a new one copies; the weekly
// ranges are edited in a schedule editor.
class ProfileDialogBase : public DialogBase
{
    Q_OBJECT

public:
    ScheduleEditor* schedule() const { return editor; }

protected:
    ProfileDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IAccessControlAPIService> service, common::Privilege page,
                      const QMap<QString, QVariant>& pageArgs);

    bool mayChange() const;

    const std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    const std::shared_ptr<common::IAccessControlAPIService> service;
    int cloneProfileId = 0;
    ScheduleEditor* editor = nullptr;

private:
    const common::Privilege page;
};

} // namespace sarvik::client
