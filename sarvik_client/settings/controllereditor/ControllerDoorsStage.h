#pragma once

#include "settings/controllereditor/ControllerDefaults.h"
#include "settings/controllereditor/DoorConfigurationChanges.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/db/ACUAcuType.h"
#include "sarvik/db/ACUDoorMode.h"

#include <QList>
#include <QMap>

#include <array>
#include <memory>

namespace sarvik::db {
class ACU;
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class DoorBasicsWidget;

namespace Ui {
class ControllerDoorsStage;
}

// The "Doors" stage of the controller editor: the controller's door mode
// over its four reader inputs, a pool of four doors and four readers that
// follows the mode, one line per door in use and the fingerprint reader
// limit. It works only on the editor's entities.
class ControllerDoorsStage : public WizardPageBase
{
    Q_OBJECT

public:
    // For reader inputs 1 to 4, the number of the door the mode gives the
    // input, 0 for an unused input; all unused for an unknown mode.
    using InputLayout = std::array<int, 4>;
    static InputLayout readerInputLayout(int doorMode);

    ControllerDoorsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<core::ISettingsCache> settingsCache,
                         qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                         std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                         QLabel* validationLabel, bool vehicleEntryPointAllowed);
    ~ControllerDoorsStage() override;

    void onPageEnter() override;
    // Rebuilds the door mode list for the controller type.
    void fillDoorConfigurations(db::ACUAcuType acuType);

    // The pool: door k (1-4) at position k - 1; the reader at input n + 1.
    QList<std::shared_ptr<db::Door>> poolDoors() const;
    std::shared_ptr<db::Reader> readerAtInput(int index) const;

signals:
    void doorConfigurationChanged(db::ACUDoorMode newConfiguration, DoorConfigurationChanges changes);
    void doorDataChanged(std::shared_ptr<db::Door> door);

public slots:
    void onDoorConfigurationChanged();

private:
    struct ReaderSnapshot
    {
        QMap<int, std::shared_ptr<db::Reader>> readers;
        QMap<int, std::shared_ptr<db::Door>> doors;
    };

    void createDoorsAndReaders(bool vehicleEntryPointAllowed);
    void setupFingerprintRule();
    void selectCurrentDoorMode();
    void connectDoorWidgets();
    void refreshDoorWidgets();
    void alignFingerprintReaders();
    void setDirection(const std::shared_ptr<db::Door>& door, const std::shared_ptr<db::Reader>& reader, int direction);
    void applyInput(int index, int oldDoor, int newDoor, const InputLayout& layout);
    void renameReaders(const std::shared_ptr<db::Door>& door);
    ReaderSnapshot takeReaderSnapshot() const;
    DoorConfigurationChanges compare(const ReaderSnapshot& before, const ReaderSnapshot& after) const;
    void logConfiguration() const;
    int selectedDoorCount() const;

    Ui::ControllerDoorsStage* ui;
    std::shared_ptr<db::ACU> acu;
    ControllerDefaults defaults;
    QList<std::shared_ptr<db::Door>> doors;
    QMap<int, std::shared_ptr<db::Reader>> readersByInput;
    QList<DoorBasicsWidget*> doorWidgets;
    bool updatingWidgets = false;
};

} // namespace sarvik::client
