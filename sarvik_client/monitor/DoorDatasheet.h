#pragma once

#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/db/ReaderKind.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

class QGridLayout;
class QLabel;

namespace sarvik::common {
class IChangeAccessPrivileges;
class IEntitySignalService;
class IMonitorAPIService;
class IMonitoringWidget;
class ISettingsAPIService;
class DataSet;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class Door;
class DoorProfile;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ReloadOnChange;
class EntityModel;
} // namespace core

namespace Ui {
class DoorDatasheet;
}

class DoorPrivilegesModel;
class DoorProfileRulesOverview;

// One door at a glance: its controller, zones, relays, readers, special
// features, alerts, door profiles, last events, privileges and managers.
// Read-only; its buttons lead to the editors and pages. Follows changes of
// the door, its readers, its profile assignments and privileges by
// reloading, coalesced, and the profile the door's status reports.
class DoorDatasheet : public DockableWidgetBase, public common::ITypedDockableWidgetBase<common::IDoorDatasheet>
{
    Q_OBJECT

public:
    DoorDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::ISettingsAPIService> settingsService,
                  std::shared_ptr<common::IMonitorAPIService> monitorService,
                  std::shared_ptr<common::IEntitySignalService> entitySignalService,
                  qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                  const QMap<QString, QVariant>& args, bool unused, QWidget* parent);
    ~DoorDatasheet() override;

    void setDoorId(int doorId, bool skipView) override;
    int getDoorId() const override;
    // Whether the loaded data set holds that door, so that setDoorId can show it.
    bool holdsDoor(int doorId) const;

    QString getContainerTitle() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;

    // The reloads change notices start: one at a time, coalesced.
    core::ReloadOnChange& reloads() const;

    static QString alertsText(int mask, bool defaultAlerts, int longDoorTime);

public slots:
    void onPrivilegeChangeInit(sarvik::common::IChangeAccessPrivileges* dialog);

protected:
    void initUi() override;

    // Fills every section from the door held.
    virtual void refreshView();

private:
    using FeatureAction = std::optional<std::type_index>;

    void applyLoaded(const std::shared_ptr<common::DataSet>& data, bool skipView);
    void followStatus();
    TaskPtr readStatus();
    void createPrivilegeModels();
    TaskPtr withFirstPages(const TaskPtr& doorTask);
    void refuseMissingDoor();
    void refresh();
    void setDeleted(bool deleted);
    void applyPrivileges();
    void connectButtons();
    void followChanges();
    void applySectionStyles();
    void openControllerEditor(const QString& pageId);
    void openChangePrivileges(const std::shared_ptr<db::Reader>& reader);
    void openEventList();
    void openFeaturePage(std::type_index pageType);

    void refreshGeneral();
    void refreshRelays();
    void refreshFeatures();
    void addReaderFeatures(const std::shared_ptr<db::Reader>& reader, QGridLayout* layout, bool localized);
    void addSpecialFeatureRow(QGridLayout* layout, int row, const QString& iconKey, const QString& text,
                              FeatureAction page);
    void showFeaturePlaceholder(QLabel*& placeholder, QGridLayout* layout, bool show);
    void refreshAlerts();
    void refreshProfiles();
    void refreshLastEvents();
    void refreshReaderSection(bool in);
    void refreshFirstCardUsers();
    QString zoneText() const;
    QString zoneSideText(bool in) const;
    QVariant setting(int key) const;
    // Its own, or the settings' for a reader on the defaults.
    db::ReaderKind readerKind(const db::Reader& reader) const;

    Ui::DoorDatasheet* ui;
    std::shared_ptr<common::ISettingsAPIService> settingsService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    int doorId = 0;
    std::shared_ptr<db::Door> door;
    std::shared_ptr<db::ACU> acu;
    std::shared_ptr<db::Reader> inReader;
    std::shared_ptr<db::Reader> outReader;
    std::shared_ptr<db::DoorProfile> currentDoorProfile;
    DoorPrivilegesModel* inPrivilegesModel = nullptr;
    DoorPrivilegesModel* outPrivilegesModel = nullptr;
    core::EntityModel* firstcardUsersModel = nullptr;
    DoorProfileRulesOverview* doorProfileOverview = nullptr;
    common::IMonitoringWidget* lastEventsWidget = nullptr;
    // The door's status changes with every event at the door: its notices
    // refresh only the profile the door runs.
    core::ReloadOnChange* statusReloads = nullptr;
    QList<QWidget*> featureWidgets;
    QLabel* noDoorFeatureLabel = nullptr;
    QLabel* noInFeatureLabel = nullptr;
    QLabel* noOutFeatureLabel = nullptr;
};

} // namespace sarvik::client
