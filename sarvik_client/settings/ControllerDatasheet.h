#pragma once

#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

#include <QMap>
#include <QVariant>

#include <memory>

class QLabel;

namespace sarvik::common {
class DataSet;
class IEntitySignalService;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class ACUStatus;
class BatteryTest;
class PowerSupplyUnit;
} // namespace sarvik::db

namespace sarvik::client {

class BatteryTestDiagram;
class PlaceholderTutorial;

namespace core {
class ReloadOnChange;
class IAlertsManager;
} // namespace core

namespace Ui {
class ControllerDatasheet;
}

// Everything about one controller on one read-only sheet: identity,
// network, doors, AUX inputs and relay 1 with its switch, power supply,
// battery and battery tests. Follows the controller, its status, its power
// supply and its doors through change notices, one coalesced reload at a
// time. Opened by AcuOpeners::openACUDatasheet with the controller's "id".
class ControllerDatasheet : public DockableWidgetBase,
                            public sarvik::common::ITypedDockableWidgetBase<sarvik::common::IControllerDatasheet>
{
    Q_OBJECT

public:
    ControllerDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService,
                        std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                        std::shared_ptr<core::IAlertsManager> alertsManager,
                        qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                        const QMap<QString, QVariant>& args, QWidget* parent);
    ~ControllerDatasheet() override;

    void handleLoadDataFailure(TaskPtr task) override;
    QString getContainerTitle() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;

protected:
    void initUi() override;

private:
    // False when the set lacks the controller.
    bool takeData(const std::shared_ptr<sarvik::common::DataSet>& data);
    void onDataLoaded(const std::shared_ptr<sarvik::common::DataSet>& data);
    void onDataReloaded(const std::shared_ptr<sarvik::common::DataSet>& data);
    void updateTitle();
    // Tells the operator and closes the panel.
    void closeWithMessage(const QString& text);
    void reportFailure(const QString& title, const QString& text, const TaskPtr& failed);
    bool canEdit() const;

    void connectRelayButtons();
    void applySectionStyles();
    void fillControllerSection();
    void fillNetworkSection();
    void fillDoorSection();
    void followChanges();
    void fillAuxSection();
    void applyEditPrivilege();
    void openControllerEditor(const QString& pageId);
    void setDeleted(bool deleted);
    void switchRelay(int relay, bool on);

    void fillPowerSupplySection();
    void fillMeasuredValues();
    void fillPowerOutage();
    void fillSchedule();
    void fillBatteryTick();
    void fillBatteryTests();
    void fillLatestTest(const std::shared_ptr<db::BatteryTest>& latest);
    void rebuildFormerTests(const QList<std::shared_ptr<db::BatteryTest>>& former);
    void fillPowerSupplyTick();
    void fillOtherMaker();

    Ui::ControllerDatasheet* ui;
    std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    int acuId = 0;
    std::shared_ptr<db::ACU> acu;
    std::shared_ptr<db::ACUStatus> status;
    std::shared_ptr<db::PowerSupplyUnit> powerSupply;
    BatteryTestDiagram* batteryTestDiagram = nullptr;
    QMap<int, QWidget*> formerTestLines;
    PlaceholderTutorial* noTestsPlaceholder = nullptr;
    PlaceholderTutorial* otherMakerPlaceholder = nullptr;
    bool relay1Busy = false;
    bool relay2Busy = false;
    QMap<int, QWidget*> doorLines;
    bool formBuilt = false;
};

} // namespace sarvik::client
