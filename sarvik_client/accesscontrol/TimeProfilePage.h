#pragma once

#include "accesscontrol/ProfileList.h"

#include "pages/PageBase.h"

#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QItemSelection>
#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAccessControlAPIService;
class IEntitySignalService;
class IAddTimeProfileDialog;
} // namespace sarvik::common

namespace sarvik::db {
class TimeProfile;
}

namespace sarvik::client {

class PlaceholderTutorial;
class SmartToolBar;
class TimeProfileRulesOverview;

namespace Ui {
class TimeProfilePage;
}

// The time profiles beside the week of the selected one. Profiles are added,
// edited and cloned in the time profile editor; removals are saved at once.
// Built-in profiles are listed but never opened nor removed. The page
// reloads whenever a time profile or its groups' links change anywhere.
class TimeProfilePage : public PageBase, public common::ITypedPageBase<common::ITimeProfilePage>
{
    Q_OBJECT

public:
    TimeProfilePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IAccessControlAPIService> accessControl,
                    std::shared_ptr<common::IEntitySignalService> entitySignals, const QMap<QString, QVariant>& args);
    ~TimeProfilePage() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

    // The profile of the row, or of the first selected row for -1.
    std::shared_ptr<db::TimeProfile> getSelectedProfile(int row = -1) const;
    QList<std::shared_ptr<db::TimeProfile>> getSelectedProfiles() const;

public Q_SLOTS:
    void newProfile();
    // -1: the first selected row.
    void editProfile(int index = -1);
    void removeSelectedProfiles();
    void cloneProfile();

protected:
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void updateDetails(int row);
    void openEditor(std::shared_ptr<db::TimeProfile> profile, const QMap<QString, QVariant>& args,
                    const QString& title);
    bool hasFullAccess() const;
    std::optional<QString> editState() const;
    std::optional<QString> deleteState() const;
    std::optional<QString> viewState() const;

    Ui::TimeProfilePage* ui;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    ProfileList<db::TimeProfile> profileList;
    TimeProfileRulesOverview* rulesOverview = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    SmartToolBar* toolBar = nullptr;
};

} // namespace sarvik::client
