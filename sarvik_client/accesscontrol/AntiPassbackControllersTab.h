#pragma once

#include "accesscontrol/AdvancedControllersTabBase.h"

#include "sarvik/common/ui/IAntiPassbackControllersTab.h"
#include "sarvik/common/ui/ITypedAdvancedControllersTabBase.h"

namespace sarvik::client {

class AntiPassbackDetailsView;

// The anti-passback page's "Controller" tab: the current controllers, each
// marked by whether it has an enabled or only disabled areas, and the
// selected one's anti-passback settings. It saves the edits as one data set
// and reloads when areas, configurations or the readers of areas change.
class AntiPassbackControllersTab
    : public AdvancedControllersTabBase,
      public common::ITypedAdvancedControllersTabBase<common::IAntiPassbackControllersTab,
                                                      common::details::IAntiPassbackControllersTabMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IAntiPassbackControllersTab)

public:
    AntiPassbackControllersTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                               std::shared_ptr<common::IEntitySignalService> entitySignalService,
                               common::ITabPageBase* tabPage);
    ~AntiPassbackControllersTab() override;

    QString getName() const override;
    bool hasConfig(bool activeOnly) override;
    bool isReaderActive(std::shared_ptr<db::Reader> reader) override;
    void setEditingAllowed(bool allowed) override;
    // Sets the disabled flag of every area in the working store.
    void setAllAreasDisabled(bool disabled);

protected:
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    void initUi() override;
    DetailViewBase* createDetailView() override;

private:
    common::details::IAntiPassbackControllersTabMeta* meta() const;
    void initRowIcons();

    AntiPassbackDetailsView* antiPassbackDetailsView = nullptr;
    int acuIdToSelect = 0;
};

} // namespace sarvik::client
