#include "accesscontrol/InterlockPage.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "masterdetail/TabbedPane.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IInterlockControllersTab.h"
#include "sarvik/db/SavedPage.h"

#include <QTabWidget>

namespace sarvik::client {

InterlockPage::InterlockPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                             const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), tabbedPane(std::make_unique<TabbedPane>()),
      advancedControlService(std::move(advancedControlService))
{
    Q_ASSERT(this->advancedControlService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IInterlockPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

InterlockPage::~InterlockPage() = default;

db::SavedPage InterlockPage::serializeImpl()
{
    return db::SavedPage(0);
}

void InterlockPage::initTabs(const db::SavedPage&)
{
    controllersTab = UIFactory::createTab<common::IInterlockControllersTab>(this, {});
    Q_ASSERT(controllersTab);
    connect(
        controllersTab->signalObject(), &common::details::IAdvancedControllersTabBaseMeta::doUpdateToolbar, this,
        [this] { refreshToggleButton(); }, Qt::DirectConnection);
}

QTabWidget* InterlockPage::getTabWidget() const
{
    return tabbedPane->tabWidget;
}

QHBoxLayout* InterlockPage::getToolbarLayout()
{
    return tabbedPane->getToolbarLayout();
}

void InterlockPage::initUi(const db::SavedPage&)
{
    tabbedPane->initialize(this);
    InfoBar::createFor<common::IInterlockPage>(adminPreferenceCache, mainWindow, layout(), this,
                                               QStringLiteral("default"), 1, 0);
}

bool InterlockPage::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IInterlockPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

bool InterlockPage::hasActiveConfig() const
{
    return controllersTab && controllersTab->hasActiveConfig();
}

void InterlockPage::initToolBar()
{
    if (hasFullAccess())
        addToolButton(
            uihelper::Deactivate, tr("disable all"), [this] { toggleAll(); }, [this] { return toggleState(); }, nullptr,
            false, {});
    refreshToggleButton();
}

std::optional<QString> InterlockPage::toggleState() const
{
    if (!hasFullAccess())
        return tr("You have no access to disable");
    if (controllersTab && controllersTab->isEditing())
        return tr("Tab is under editing.");
    if (controllersTab && !controllersTab->hasConfig(false))
        return tr("Tab has no config.");
    return std::nullopt;
}

// The button names what a click does; renamed first, so that a reason it is
// disabled stays its tool tip.
void InterlockPage::refreshToggleButton()
{
    if (getToolButton(uihelper::Deactivate))
        renameToolButton(uihelper::Deactivate, hasActiveConfig() ? tr("disable all") : tr("enable all"));
    updateToolBar();
}

void InterlockPage::toggleAll()
{
    if (!controllersTab || toggleState())
        return;
    const bool activate = !hasActiveConfig();
    const QString question = activate ? tr("Do you really want to enable every interlock area?")
                                      : tr("Do you really want to disable every interlock area?");
    if (ModalMessageBox::exec({QMessageBox::Question, this, tr("Interlock"), question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const auto task = advancedControlService->activateAllInterlockConfigs(activate, authContext->getCallerContext());
    // A managed task of the page; a failure is told like a failed save.
    lifecycle.save(
        task, [this](TaskPtr) { controllersTab->revert(); }, {}, this);
}

} // namespace sarvik::client
