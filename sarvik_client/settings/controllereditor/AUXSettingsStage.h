#pragma once

#include "settings/controllereditor/DoorConfigurationChanges.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/db/ACUDoorMode.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <memory>

namespace sarvik::db {
class ACU;
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class AUXInputWidget;
class AUXOutputWidget;

namespace Ui {
class AUXSettingsStage;
}

// The wizard stage of the controller's two AUX inputs and two AUX relays.
// Besides hosting their editors it keeps an input that something uses from
// being disabled, shows a relay that a disaster plan drives as a note,
// warns about outputs that would never switch, follows door configuration
// changes in the relay settings and, on leaving, points the readers' random
// checking alerts at the relay that signals them. Everything goes straight
// into the dialog's controller and entity manager.
class AUXSettingsStage : public WizardPageBase
{
    Q_OBJECT

public:
    AUXSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                     std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> controller,
                     QLabel* validationLabel);
    ~AUXSettingsStage() override;

    bool hasValidationErrors() override;
    void onPageEnter() override;
    void onPageLeave() override;
    bool preFinishOperations() override;

public Q_SLOTS:
    // The editors are built again on the next entry.
    void markForRebuild();
    // Takes the removed and moved readers and the removed doors out of the
    // relays' sources; a relay left without sources is switched off.
    void onDoorConfigurationChanged(sarvik::db::ACUDoorMode newConfiguration,
                                    sarvik::client::DoorConfigurationChanges changes);

private:
    void build();
    void buildInput(int number);
    void buildOutput(int number);
    void addInputRules(AUXInputWidget* editor, int number);
    void addOutputRules(AUXOutputWidget* widget, int number);
    void addRule(QWidget* widget, std::function<bool()> check, const QString& message);
    // True when the operator chose to stay on the stage.
    bool keepsOperatorFor(AUXOutputWidget* widget);
    int adjustedRelay(int value, const DoorConfigurationChanges& changes) const;
    void pointRandomCheckingAlerts(int relay);
    void rebuildReaderMaps();

    Ui::AUXSettingsStage* const ui;
    const std::shared_ptr<db::ACU> controller;
    QMap<int, std::shared_ptr<db::Reader>> readersByNumber;
    QMap<int, std::shared_ptr<db::Door>> doorsByReaderNumber;
    bool needsRebuild = true;
    QList<QPointer<QWidget>> builtWidgets;
    AUXInputWidget* inputEditor1 = nullptr;
    AUXInputWidget* inputEditor2 = nullptr;
    AUXOutputWidget* outputWidget1 = nullptr;
    AUXOutputWidget* outputWidget2 = nullptr;
    const QString doNotDisturbConflict;
    const QString randomCheckingConflict;
    const QString disasterPlanConflict;
};

} // namespace sarvik::client
