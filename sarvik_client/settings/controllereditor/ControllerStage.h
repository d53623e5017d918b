#pragma once

#include "wizard/WizardPageBase.h"

#include "sarvik/db/ACUAcuType.h"

#include <memory>

class QPushButton;

namespace sarvik::common {
class ISettingsAPIService;
}

namespace sarvik::db {
class ACU;
class Door;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

namespace Ui {
class ControllerStage;
}

// The "Controller" stage of the controller editor: name, serial (or
// "Provide later" for a controller configured in advance), network settings
// and ports, written into the editor's controller at once (the serial when
// the stage is left). Service mode, tamper reset and the network upload act
// on an installed controller straight away.
class ControllerStage : public WizardPageBase
{
    Q_OBJECT

public:
    ControllerStage(std::shared_ptr<common::ISettingsAPIService> settingsService,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<core::ISettingsCache> settingsCache,
                    std::shared_ptr<core::IAuthContext> authContext,
                    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                    std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> controller,
                    QLabel* validationLabel);
    ~ControllerStage() override;

    void onPageLeave() override;

signals:
    void doorDataChanged(std::shared_ptr<db::Door> door);
    void controllerTypeChanged(db::ACUAcuType acuType);

protected:
    void onReadOnlyChanged() override;

private:
    void setStyles();
    void loadValues();
    void connectEditors();
    void addInfoButtons();
    void addValidationRules();
    void fillEvacuationAreas();
    void showServiceMode();
    void resetTamper();
    void toggleServiceMode();
    void uploadNetwork();
    void rename(const QString& name);
    // Runs the action's task under the stage, the button covered and off until it ends.
    void runAction(const std::shared_ptr<qorb::common::AsyncTask>& task, QPushButton* button);
    QString typedSerial() const;
    bool hasRealSerial() const;

    Ui::ControllerStage* ui;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<common::ISettingsAPIService> settingsService;
    std::shared_ptr<db::ACU> controller;
    int defaultUdpPort = 0;
    int defaultServicePort = 0;
    bool serviceModeActive = false;
};

} // namespace sarvik::client
