#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QHostAddress>
#include <QList>
#include <QMap>

#include <memory>

namespace sarvik::common {
class DataSet;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class AUXSettingsStage;
class ControllerDoorsStage;
class ControllerDefaults;
class DoorSettingsStage;
class WizardDialogBase;
class WizardDialogStage;

namespace core {
class IFileDialogHandler;
class ITaskRegistry;
} // namespace core

namespace Ui {
class ControllerEditorDialog;
}

// The wizard that creates a controller (no "id") or edits one ("id"), with
// its doors, readers, AUX inputs and outputs and power supply, in its own
// store; finishing sends every change in one data set. "pageId"
// ("controller_settings", "door_config", "power_supply") or "page" (an
// index) picks the stage it opens on. An existing controller and what hangs
// on it stay locked for writing while the wizard is open.
class ControllerEditorDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IControllerEditorDialog, common::details::IControllerEditorDialogMeta>
{
    Q_OBJECT

public:
    ControllerEditorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<core::ITaskRegistry> taskRegistry,
                           std::shared_ptr<common::ISettingsAPIService> settingsService,
                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                           const QMap<QString, QVariant>& pageArgs);
    ~ControllerEditorDialog() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether finishing would save more than what the editor set itself up
    // with: a new controller always, a stored one once the operator changed it.
    bool hasChanges() const override;

public slots:
    void onDoorConfigurationChanged(bool editMode);

protected:
    void initUi() override;
    void applyPageArgs() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    bool rejecting() override;
    QString describedForLog() const override;
    void handleSaveDataFailure(TaskPtr task) override;

private:
    void onEditDataLoaded(const std::shared_ptr<common::DataSet>& data);
    void createNewController();
    void setupStages();
    void renameDoorStages();
    // Persist steps: doors without readers and readers without a controller
    // go; stored readers wired anew are replaced by new readers.
    void removeUnusedDoorsAndReaders();
    void replaceRewiredReaders();
    bool isReaderRewired(const std::shared_ptr<db::Reader>& reader);
    void logDoorConfiguration();
    void startControllerInitialization();
    int innerButtonMask() const;
    // What finishing would save, as it stands.
    std::shared_ptr<common::DataSet> pendingChanges() const;

    Ui::ControllerEditorDialog* ui;
    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    std::unique_ptr<ControllerDefaults> defaults;
    WizardDialogBase* wizard = nullptr;
    const int controllerId;
    int startStageIndex = 0;
    std::shared_ptr<db::ACU> controller;
    QHostAddress newControllerAddress;
    std::shared_ptr<ControllerDoorsStage> doorsStage;
    QMap<int, std::shared_ptr<DoorSettingsStage>> doorSettingsStages;
    QMap<std::shared_ptr<db::Door>, std::shared_ptr<WizardDialogStage>> doorStageEntries;
    std::shared_ptr<AUXSettingsStage> auxSettingsStage;
    int powerSupplyStageIndex = 0;
    bool newController = false;
    // The stages fill in what the stored controller leaves open (a door's
    // open-too-long time, say): the pending changes once they are set up.
    std::shared_ptr<common::DataSet> setUpChanges;
    QString storedName;
};

} // namespace sarvik::client
