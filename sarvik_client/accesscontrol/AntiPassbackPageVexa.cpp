/*
 * Builds the anti-passback page around one controllers tab and hands its two page-wide actions to
 * the backend. Read access opens the page, full access adds the switch-all button, and a separate
 * privilege adds the reset button. The controllers tab is the source of state: its toolbar signal
 * leads to updateToggleAllButton, and its answers from hasConfig and isEditing decide the button's
 * label, its availability and the direction of toggleAll. Both actions ask for confirmation first
 * and then start their task through runWithFailureReport.
 */
#include "accesscontrol/AntiPassbackPageVexa.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAntiPassbackControllersTab.h"

#include <QTabWidget>

namespace sarvik::client {

AntiPassbackPageVexa::AntiPassbackPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                                           const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args),
      advancedControlService(std::move(advancedControlService))
{
    // The parameter shares the member's name and has been moved from by now, so the check has to
    // go through this->; the bare name would test the emptied parameter.
    Q_ASSERT(this->advancedControlService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAntiPassbackPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

AntiPassbackPageVexa::~AntiPassbackPageVexa() = default;

void AntiPassbackPageVexa::initTabs(const db::SavedPage&)
{
    controllersTab = UIFactory::createTab<common::IAntiPassbackControllersTab>(this, {});
    Q_ASSERT(controllersTab);
    // The tab's signals are taken from the object that signalObject() returns, so that object is
    // cast and connected, not the tab interface.
    auto* meta = dynamic_cast<common::details::IAntiPassbackControllersTabMeta*>(controllersTab->signalObject());
    Q_ASSERT(meta);
    connect(meta, &common::details::IAntiPassbackControllersTabMeta::doUpdateToolbar, this,
            &AntiPassbackPageVexa::updateToggleAllButton);
}

QTabWidget* AntiPassbackPageVexa::getTabWidget() const
{
    return tabbedPane.tabWidget;
}

QHBoxLayout* AntiPassbackPageVexa::getToolbarLayout()
{
    return tabbedPane.getToolbarLayout();
}

void AntiPassbackPageVexa::initUi(const db::SavedPage&)
{
    tabbedPane.initialize(this);
    InfoBar::createFor<common::IAntiPassbackPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                  QStringLiteral("default"), 1, 0);
}

bool AntiPassbackPageVexa::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IAntiPassbackPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

void AntiPassbackPageVexa::initToolBar()
{
    // The two privilege checks are independent, so an operator may get either button, both or
    // none. uihelper::Deactivate is also the key under which updateToggleAllButton renames this
    // button, so both places must use the same value.
    if (hasFullAccess())
        addToolButton(
            uihelper::Deactivate, tr("disable all"), [this] { toggleAll(); }, [this] { return toggleDisabledReason(); },
            nullptr, false, {});
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ResetLocation),
                                      db::AdminPrivilegeAccessLevel::FullAccess))
        addToolButton(
            uihelper::ResetAndUpload2, tr("reset all"), [this] { resetAll(); }, [] { return std::optional<QString>(); },
            nullptr, false, {});
}

void AntiPassbackPageVexa::updateToggleAllButton()
{
    updateToolBar();
    // hasConfig(true) asks for enabled configurations, hasConfig(false) for configurations in
    // general. The label has to follow the same test as toggleAll, or the button would announce
    // the opposite of what it does. Before the tab exists the label reads "enable all".
    const bool anyEnabled = controllersTab && controllersTab->hasConfig(true);
    renameToolButton(uihelper::Deactivate, anyEnabled ? tr("disable all") : tr("enable all"));
}

std::optional<QString> AntiPassbackPageVexa::toggleDisabledReason() const
{
    if (!hasFullAccess())
        return tr("Requires privilege");
    // toggleAll ends by reloading the tab, which would collide with edits in progress, so the
    // action is held back while the tab is being edited.
    if (controllersTab->isEditing())
        return tr("Tab is under editing.");
    if (!controllersTab->hasConfig(false))
        return tr("None of the tabs has config.");
    return std::nullopt;
}

// Switches every area off while any is on, else every area on; the tab
// reloads afterwards either way, so that it shows what the store holds.
void AntiPassbackPageVexa::toggleAll()
{
    // With three areas of which one is on, hasConfig(true) holds, activate is false and all three
    // are switched off; the next run finds none on and switches all three on.
    const bool activate = !controllersTab->hasConfig(true);
    const QString title = activate ? tr("Enable all anti-passback areas") : tr("Disable all anti-passback areas");
    const QString question = activate ? tr("Do you want to enable every anti-passback area of every controller?")
                                      : tr("Do you want to disable every anti-passback area of every controller?");
    if (ModalMessageBox::exec(
            {QMessageBox::Question, this, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const TaskPtr task =
        requireTask(advancedControlService->activateAllAntipassbackAreas(activate, authContext->getCallerContext()),
                    "activateAllAntipassbackAreas returned nullptr");
    // Attached before the task is handed to runWithFailureReport, which adds a second failure
    // handler: a failed switch both reloads the tab and shows the message.
    task->onFinished(this, [this](TaskPtr) { controllersTab->revert(); });
    task->onFailed(this, [this](TaskPtr) { controllersTab->revert(); });
    runWithFailureReport(task, title, tr("The anti-passback areas could not be changed."));
}

// Works apart from the controllers tab: it neither asks whether the tab is being edited nor
// reloads it afterwards. No is the default button, so a stray Enter resets nothing.
void AntiPassbackPageVexa::resetAll()
{
    const QString title = tr("Reset all location information");
    if (ModalMessageBox::exec({QMessageBox::Warning, this, title, tr("This will reset all users' location. Continue?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const TaskPtr task = requireTask(advancedControlService->resetAllLocations(authContext->getCallerContext()),
                                     "resetAllLocations returned nullptr");
    runWithFailureReport(task, title, tr("The users' locations could not be reset."));
}

void AntiPassbackPageVexa::runWithFailureReport(const TaskPtr& task, const QString& title, const QString& text)
{
    // The title and text are captured by value because the handler runs after this method has
    // returned.
    task->onFailed(this, [this, title, text](TaskPtr failed) {
        AsyncMessageBox::critical(this, title, withFailureReason(text, failed));
    });
    // Under the main window's "Please wait..." overlay until the task ends.
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
}

} // namespace sarvik::client
