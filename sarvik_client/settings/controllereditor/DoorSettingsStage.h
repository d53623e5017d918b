#pragma once

// Stand-in until the stage's own branch is merged; removed before that merge.

#include "settings/controllereditor/DoorConfigurationChanges.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/db/ACUDoorMode.h"

namespace sarvik::db {
class ACU;
class Door;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
class ISettingsCache;
} // namespace core

class DoorSettingsStage : public WizardPageBase
{
    Q_OBJECT

public:
    DoorSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<core::ISettingsCache> settingsCache,
                      qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                      std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                      std::shared_ptr<db::Door> door, QLabel* validationLabel);
    void reloadReaders();

signals:
    void doorDataChanged();
    void doorRoleChanged();
};

} // namespace sarvik::client
