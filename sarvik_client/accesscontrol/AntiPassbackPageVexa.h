/*
 * Declares a tabbed page that fills in the hooks of TabPageBase and keeps little state of its own:
 * the pane with the tabs, the backend service and a pointer to the single tab. The hooks build the
 * page, while the private methods serve the toolbar and ask the tab for its state each time
 * instead of caching it.
 */
#pragma once

#include "masterdetail/TabbedPane.h"
#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

namespace sarvik::common {
class IAdvancedControlAPIService;
class IAntiPassbackControllersTab;
} // namespace sarvik::common

namespace sarvik::client {

// The anti-passback page: one controllers tab, and two page-wide actions
// that the backend carries out, switching every area off or on and
// forgetting every user's location.
class AntiPassbackPageVexa : public TabPageBase, public common::ITypedPageBase<common::IAntiPassbackPage>
{
    Q_OBJECT

public:
    AntiPassbackPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                         const QMap<QString, QVariant>& args);
    ~AntiPassbackPageVexa() override;

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void updateToggleAllButton();
    // No value means the toggle button may be used; a text is the reason why it may not.
    std::optional<QString> toggleDisabledReason() const;
    void toggleAll();
    void resetAll();
    bool hasFullAccess() const;
    void runWithFailureReport(const TaskPtr& task, const QString& title, const QString& text);

    TabbedPane tabbedPane;
    const std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService;
    // Null until initTabs has run; the toggle action relies on it being set.
    common::IAntiPassbackControllersTab* controllersTab = nullptr;
};

} // namespace sarvik::client
