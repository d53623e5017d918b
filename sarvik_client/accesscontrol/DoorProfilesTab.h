#pragma once

#include "accesscontrol/ProfileList.h"

#include "pages/TabBase.h"

#include "sarvik/common/ui/IDoorProfilesTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QItemSelection>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAccessControlAPIService;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

class DoorProfileRulesOverview;
class PlaceholderTutorial;
class SmartToolBar;

namespace Ui {
class DoorProfilesTab;
}

// The door profiles beside the week of the selected one. Profiles are added,
// edited and cloned in the door profile editor; a removal, saved at once,
// hands each of the profile's door assignments to the door's assignment
// before it and resets the next profiles that named it. Built-in profiles
// are listed but never opened nor removed.
class DoorProfilesTab : public TabBase,
                        public common::ITypedTabBase<common::IDoorProfilesTab, common::details::IDoorProfilesTabMeta>
{
    Q_OBJECT

public:
    DoorProfilesTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IAccessControlAPIService> accessControl,
                    std::shared_ptr<common::IEntitySignalService> entitySignals, common::ITabPageBase* tabPage);
    ~DoorProfilesTab() override;

    QList<std::shared_ptr<db::DoorProfile>> getSelectedDoorProfiles() const override;
    void refresh() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;

public Q_SLOTS:
    void addProfile();
    // -1: the first selected row.
    void editProfile(int row = -1);
    void cloneProfile(int row = -1);
    void deleteProfiles();

private:
    // Asks before the profiles naming this one as their next are reset to
    // the built-in controlled one; false keeps the profile.
    bool confirmNextProfileReset(const std::shared_ptr<db::DoorProfile>& profile);
    void handOverAssignments(const std::shared_ptr<db::DoorProfile>& profile);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void updateDetails();
    void initToolBar();
    void openEditor(std::shared_ptr<db::DoorProfile> profile, const QMap<QString, QVariant>& args,
                    const QString& title);
    bool hasFullAccess() const;
    std::optional<QString> editState() const;

    Ui::DoorProfilesTab* ui;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    ProfileList<db::DoorProfile> profileList;
    DoorProfileRulesOverview* rulesOverview = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    SmartToolBar* toolBar = nullptr;
};

} // namespace sarvik::client
