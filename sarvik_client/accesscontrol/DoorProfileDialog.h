#pragma once

#include "accesscontrol/ProfileDialogBase.h"

#include "sarvik/common/ui/IAddDoorProfileDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>

namespace sarvik::db {
class Door;
class DoorProfile;
} // namespace sarvik::db

namespace sarvik::client {

namespace Ui {
class DoorProfileDialog;
}

// Adds a door profile, edits a stored one or starts a new one as a copy
// ("cloneProfileId"): a name, a colour and the door mode of every minute of
// the week; what no range covers is controlled. A profile assigned now to a
// door of an interlock may not keep it open. The door profiles stay locked
// for writing while it is open.
class DoorProfileDialog
    : public ProfileDialogBase,
      public common::ITypedDialogBase<common::IAddDoorProfileDialog, common::details::IAddDoorProfileDialogMeta>
{
    Q_OBJECT

public:
    DoorProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IAccessControlAPIService> service,
                      std::shared_ptr<db::DoorProfile> profile, const QMap<QString, QVariant>& pageArgs);
    ~DoorProfileDialog() override;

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
    void loadProfile();
    // The doors of an interlock this profile is assigned to now or later,
    // when it keeps a door open at some time.
    QList<std::shared_ptr<db::Door>> findInterlockedDoors() const;

    Ui::DoorProfileDialog* ui;
    std::shared_ptr<db::DoorProfile> profile;
    std::shared_ptr<db::DoorProfile> cloneSource;
};

} // namespace sarvik::client
