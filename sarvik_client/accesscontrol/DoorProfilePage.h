#pragma once

#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
class IDoorProfilesTab;
class IDoorsTab;
} // namespace sarvik::common

namespace sarvik::client {

namespace Ui {
class DoorProfilePage;
}

// The door profiles and the doors, each on a tab; door profiles are assigned
// to the selected doors, and a door's profile history shown, from here.
class DoorProfilePage : public TabPageBase, public common::ITypedPageBase<common::IDoorProfilePage>
{
    Q_OBJECT

public:
    DoorProfilePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IAccessControlAPIService> accessControl,
                    const QMap<QString, QVariant>& args);
    ~DoorProfilePage() override;

    // What the dialogs are opened with, from the tabs' selections.
    QMap<QString, QVariant> assignmentArguments() const;
    QMap<QString, QVariant> historyArguments() const;

public Q_SLOTS:
    void assignProfile();
    void showHistory();

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    Ui::DoorProfilePage* ui;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    common::IDoorProfilesTab* profilesTab = nullptr;
    common::IDoorsTab* doorsTab = nullptr;
};

} // namespace sarvik::client
