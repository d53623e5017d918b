#pragma once

#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>
#include <optional>

namespace sarvik::common {
class IAdvancedControlAPIService;
class IInterlockControllersTab;
} // namespace sarvik::common

namespace sarvik::client {

class TabbedPane;

// The interlock areas of every controller, on the one controllers tab. The
// page's own action disables every area at once, or enables them all when
// none is enabled, once the operator confirms.
class InterlockPage : public TabPageBase, public common::ITypedPageBase<common::IInterlockPage>
{
    Q_OBJECT

public:
    InterlockPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                  const QMap<QString, QVariant>& args);
    ~InterlockPage() override;

    sarvik::db::SavedPage serializeImpl() override;

public Q_SLOTS:
    void toggleAll();

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    bool hasFullAccess() const;
    bool hasActiveConfig() const;
    std::optional<QString> toggleState() const;
    void refreshToggleButton();

    const std::unique_ptr<TabbedPane> tabbedPane;
    const std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService;
    common::IInterlockControllersTab* controllersTab = nullptr;
};

} // namespace sarvik::client
