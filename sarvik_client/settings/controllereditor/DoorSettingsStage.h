#pragma once

#include "wizard/WizardPageBase.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/DoorKind.h"
#include "sarvik/db/ReaderKind.h"

#include <QList>
#include <QMap>

#include <array>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace sarvik::db {
class ACU;
class Door;
class DoorReaderRelation;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ISettingsCache;
}

namespace Ui {
class DoorSettingsStage;
}

class PlaceholderTutorial;

// The wizard page of one door of the controller being edited: the door's name, kind, opening sensor, opening
// times, pass-through timeframe and alerts, and a column for each of its one or two readers. Every control
// change goes at once into the entities of the dialog's entity manager; the dialog saves them.
class DoorSettingsStage : public WizardPageBase
{
    Q_OBJECT

public:
    DoorSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<core::ISettingsCache> settingsCache,
                      qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
                      std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                      std::shared_ptr<db::Door> door, QLabel* validationLabel);
    ~DoorSettingsStage() override;

    void onPageEnter() override;
    bool preFinishOperations() override;
    // After the doors stage changed the door configuration: the door's readers again.
    void reloadReaders();

signals:
    void doorDataChanged();
    void doorRoleChanged();

private:
    using ReaderEntry = std::pair<std::shared_ptr<db::Reader>, std::shared_ptr<db::DoorReaderRelation>>;

    // The controls of one reader column; column 0 shows the primary reader, column 1 the secondary one.
    struct ReaderColumn
    {
        QLabel* header;
        QWidget* portWarning;
        QWidget* wrapper;
        QRadioButton* in;
        QRadioButton* out;
        QCheckBox* defaultKindAndMode;
        QComboBox* kind;
        QLabel* modeLabel;
        QWidget* modeInfo;
        QComboBox* mode;
        QComboBox* role;
        QComboBox* doNotDisturb;
        QLabel* supercodeLabel;
        QComboBox* supercode;
        QLabel* threatcodeLabel;
        QComboBox* threatcode;
        QLabel* bruteForceLabel;
        QComboBox* bruteForce;
        QCheckBox* mandatoryActivityCode;
        QLabel* beepLabel;
        QCheckBox* forcedOpenBeep;
        QCheckBox* longOpenBeep;
        QCheckBox* unknownCard;
    };

    void initControls();
    void loadDoor();
    void connectControls();
    void connectReaderColumn(int column);
    void addInfoButtons();
    void hideUnusedControls();

    void fillDoorKinds();
    void updateRelaysLabel();
    void updateKindVisibility(db::DoorKind kind);
    void applyDoorKind(bool vehicleMessage);
    void showAlerts(int mask);
    QList<QPair<QCheckBox*, db::DoorAlertsMask>> alertBoxes() const;
    void applyDefaultAlerts(bool useDefaults);
    void setDoorAlertFlag(bool set, db::DoorAlertsMask bit);
    void updateAlertBoxes();
    void loadOpeningTimes();

    void onNameEdited();
    void onDoorKindChanged();
    void onOpeningSensorChanged();
    void onDefaultOpeningTimeToggled(bool checked);
    void onDefaultAlertsToggled(bool checked);
    void onPassThroughTimerChanged(int value);

    // Reader columns.
    std::shared_ptr<db::Reader> readerAt(int column) const;
    std::shared_ptr<db::DoorReaderRelation> relationAt(int column) const;
    int computePrimaryIndex() const;
    void showReaderColumns();
    void loadReaderColumn(int column);
    void fillReaderKinds();
    void relabelReaderModes(QComboBox* modeBox, db::ReaderKind kind);
    void fillDoNotDisturbItems();
    void resetDoNotDisturbTexts();
    void setReaderBeepFlag(int column, bool set, int bit);
    // Loads and enables the two beep boxes of a column.
    void updateBeeps(int column);

    void onDirectionPicked(int column);
    void onDefaultKindAndModeToggled(int column, bool checked);
    void onReaderKindChanged(int column);
    void onReaderModeChanged(int column);
    void onReaderRoleChanged(int column);
    void onDoNotDisturbChanged(int column);
    bool isMandatoryActivityCodeMode(int column) const;

    Ui::DoorSettingsStage* ui;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<db::ACU> acu;
    std::shared_ptr<db::Door> door;
    QList<ReaderEntry> readers;
    QMap<int, common::ACUHelper::ReaderPortMapping> portMap;
    int primaryIndex = 0;
    int secondaryIndex = 1;
    std::array<ReaderColumn, 2> columns;
    PlaceholderTutorial* placeholder = nullptr;

    // Global defaults: those read at every page entry, then those read once.
    int defaultLongDoorTime = 0;
    int defaultRelayDelay = 0;
    int defaultAlertsMask = 0;
    int defaultRelayDelayHandicap = 0;
    int defaultReaderKind = 0;
    int defaultReaderMode = 0;
    bool defaultThreatcode = false;
    bool defaultSupercode = false;
    bool defaultBruteforce = false;
    bool defaultPassThrough = false;

    int rememberedRelayDelay = 0;
    int rememberedRelayDelayHandicap = 0;
    // AUX inputs (1, 2) that another function of the controller uses, as found at construction.
    QList<int> usedAuxInputs;
    bool loading = false;
    bool directionGuard = false;
    bool roleGuard = false;
};

} // namespace sarvik::client
