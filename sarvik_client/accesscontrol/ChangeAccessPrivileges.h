#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QSettings>

#include <memory>
#include <optional>

class QStandardItemModel;

namespace sarvik::common {
class IAccessControlAPIService;
struct UserDataResponse;
} // namespace sarvik::common

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

class PrivilegeTableModel;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class ChangeAccessPrivileges;
}

// Grants privileges for every checked subject at every checked location
// with the chosen time profile, and re-times or withdraws the existing
// privileges of the subject or location it was opened for. Everything is
// saved at once on OK; an operator with read access only views.
class ChangeAccessPrivileges
    : public DialogBase,
      public common::ITypedDialogBase<common::IChangeAccessPrivileges, common::details::IChangeAccessPrivilegesMeta>
{
    Q_OBJECT

public:
    ChangeAccessPrivileges(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IAccessControlAPIService> service, std::optional<int> userId,
                           std::optional<int> accessGroupId, std::optional<int> vehicleId,
                           std::optional<int> vehicleGroupId, std::optional<int> readerId,
                           std::optional<int> accessZoneId);
    ~ChangeAccessPrivileges() override;

public Q_SLOTS:
    void onCreatePrivilegesButtonClicked();

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    bool rejecting() override;
    void keyPressEvent(QKeyEvent* event) override;
    QLabel* getValidationLabel() override;
    void onErrorsCleared() override;

private:
    void applyLoadedData(const common::UserDataResponse& response);
    void addPlaceholderMembers(const QString& counts, bool vehicles);
    void fillTimeProfiles();
    void fillSubjects();
    void fillLocations();
    void addExistingPrivileges();
    void updateAddSelectionButton();
    void openRowEditors(int row);
    bool subjectGiven() const;
    bool locationGiven() const;
    bool mayEdit() const;
    bool mayUpload() const;
    // The given entities that the loaded data hold, in the order group, user, vehicle, vehicle group, reader, zone.
    QList<std::shared_ptr<db::Entity>> givenEntities() const;

    Ui::ChangeAccessPrivileges* ui;
    const std::shared_ptr<common::IAccessControlAPIService> service;
    const std::optional<int> userId;
    const std::optional<int> accessGroupId;
    const std::optional<int> vehicleId;
    const std::optional<int> vehicleGroupId;
    const std::optional<int> readerId;
    const std::optional<int> accessZoneId;
    core::CheckableEntityModel* subjectModel = nullptr;
    core::CheckableEntityModel* locationModel = nullptr;
    core::EntitySelector* subjectSelector = nullptr;
    core::EntitySelector* locationSelector = nullptr;
    std::shared_ptr<QStandardItemModel> timeProfileModel;
    PrivilegeTableModel* privilegeModel = nullptr;
    QMetaObject::Connection addConnection;
    QSettings settings;
};

} // namespace sarvik::client
