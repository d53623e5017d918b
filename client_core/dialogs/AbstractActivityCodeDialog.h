#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IActivityCodeDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/details/IActivityCodeDialogMeta.h"

#include <QList>
#include <QMap>

#include <memory>

class QPushButton;

namespace sarvik::common {
class IAttendanceAPIService;
}

namespace sarvik::db {
class ActivityCode;
class ActivityCodeAssignment;
class Entity;
} // namespace sarvik::db

namespace sarvik::client {

class ActivityCodeRestrictionLocationFilter;

namespace core {
class CheckableEntityModel;
class EntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class AbstractActivityCodeDialog;
}

// Creates an activity code (none given) or edits one: its number, name,
// payroll code, worktime and exit flags, background colour, icon and the
// readers and zones it is limited to. Everything stays in the dialog's
// entity manager until OK, which sends the code, its assignments and their
// links as one data set. Client plug-ins derive from it.
class PORVANE_CLIENT_CORE_EXPORT AbstractActivityCodeDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IActivityCodeDialog, common::details::IActivityCodeDialogMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IActivityCodeDialog)

public:
    ~AbstractActivityCodeDialog() override;

protected:
    AbstractActivityCodeDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                               std::shared_ptr<db::ActivityCode> activityCode, const QMap<QString, QVariant>& pageArgs);

    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;
    void onErrorsCleared() override;

    void initActivityCode();
    void initIconSelector();
    void initNewCode();
    void initSettings();
    void initStyles();
    void initValidation();
    void initVisualSettings();
    void persistToEntityManager();
    void updateButtonSelection();
    void updateButtonSelection(QPushButton* button) const;

    void initLocationRestriction();
    void onLocationsSelectionChanged();
    // Whether a default assignment keeps its reader and zone: always for an
    // unrestricted code, else only where a chosen location is the same.
    bool isDefaultAllowed(const std::shared_ptr<db::ActivityCodeAssignment>& assignment);

    Ui::AbstractActivityCodeDialog* ui;
    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    core::CheckableEntityModel* locationModel = nullptr;
    core::EntitySelector* locationSelector = nullptr;
    ActivityCodeRestrictionLocationFilter* locationFilter = nullptr;
    core::EntityModel* targetModel = nullptr;
    QMap<std::shared_ptr<db::Entity>, std::shared_ptr<db::ActivityCodeAssignment>> assignmentsByLocation;
    std::shared_ptr<db::ActivityCode> activityCode;
    QList<QPushButton*> iconButtons;
    bool alternativeIconScheme = false;

private:
    // Read access alone shows the code without letting it be changed.
    const bool mayEdit;

    void makeReadOnly();
    void showReadOnlyNotice();
    void rebuildIconGrid();
    void onColorChosen();
    void onIconPressed(QPushButton* button);
    void restyleIconButtons();
    void addLocations();
    void showRestriction(bool restricted);
    QList<std::shared_ptr<db::ActivityCodeAssignment>> assignments(bool isDefault) const;
    QList<std::shared_ptr<db::ActivityCode>> otherCodes() const;
};

} // namespace sarvik::client
