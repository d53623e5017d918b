#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAddDoorProfileDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class Door;
class DoorProfile;
} // namespace sarvik::db

namespace sarvik::client {

class ScheduleEditor;

namespace Ui {
class DoorProfileDialog;
}

// Adds a door profile, edits a stored one or starts a new one as a copy
// ("cloneProfileId"): a name, a colour and the door mode of every minute of
// the week; what no range covers is controlled. A profile assigned now to a
// door of an interlock may not keep it open. The door profiles stay locked
// for writing while it is open.
class DoorProfileDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IAddDoorProfileDialog, common::details::IAddDoorProfileDialogMeta>
{
    Q_OBJECT

public:
    DoorProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IAccessControlAPIService> service,
                      std::shared_ptr<db::DoorProfile> profile, const QMap<QString, QVariant>& pageArgs);
    ~DoorProfileDialog() override;

    ScheduleEditor* schedule() const { return editor; }
    std::shared_ptr<db::DoorProfile> editedProfile() const { return profile; }

protected:
    TaskPtr loadData() override;
    void initUi() override;
    void addLocks() override;
    bool accepting() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private Q_SLOTS:
    void on_name_textChanged(const QString& text);
    void on_colorComboBox_activated(const QColor& color);

private:
    bool mayChange() const;
    void loadProfile();
    // The doors of an interlock this profile is assigned to now or later,
    // when it keeps a door open at some time.
    QList<std::shared_ptr<db::Door>> findInterlockedDoors() const;

    const std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    const std::shared_ptr<common::IAccessControlAPIService> service;
    Ui::DoorProfileDialog* ui;
    std::shared_ptr<db::DoorProfile> profile;
    std::shared_ptr<db::DoorProfile> cloneSource;
    int cloneProfileId = 0;
    ScheduleEditor* editor = nullptr;
};

} // namespace sarvik::client
