#pragma once

#include "accesscontrol/AdvancedControllersTabBase.h"

#include "sarvik/common/ui/IInterlockControllersTab.h"
#include "sarvik/common/ui/ITypedAdvancedControllersTabBase.h"

#include <QModelIndex>

namespace sarvik::client {

class InterlockDetailsView;

// The only tab of the interlock page: the current controllers with their
// doors, each row marked by the state of its interlock areas, beside the
// areas of the selected controller. Saves the areas as one data set and
// reloads after every save, revert and change told by the store, showing the
// same controller again.
class InterlockControllersTab
    : public AdvancedControllersTabBase,
      public common::ITypedAdvancedControllersTabBase<common::IInterlockControllersTab,
                                                      common::details::IInterlockControllersTabMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IInterlockControllersTab sarvik::common::IAdvancedControllersTabBase)

public:
    InterlockControllersTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                            std::shared_ptr<common::IEntitySignalService> entitySignalService,
                            common::ITabPageBase* tabPage);
    ~InterlockControllersTab() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    void initUi() override;
    QString getName() const override;

    bool hasActiveConfig() override;
    bool hasConfig(bool activeOnly) override;
    bool isReaderActive(std::shared_ptr<db::Reader> reader) override;

protected:
    void loadControllers() override;
    DetailViewBase* createDetailView() override;

private:
    // Each row's entity: a controller or a door.
    bool isActiveRow(const QModelIndex& index) const;
    bool isDisabledRow(const QModelIndex& index) const;
    void initRowIcons();
    InterlockDetailsView* interlockView() const;

    int acuIdToSelect = 0;
};

} // namespace sarvik::client
