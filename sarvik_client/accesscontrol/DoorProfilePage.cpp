#include "accesscontrol/DoorProfilePage.h"

#include "ui_DoorProfilePage.h"

#include "ui/UIFactory.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "widgets/InfoBar.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAssignDoorProfileDialog.h"
#include "sarvik/common/ui/IDoorProfileHistoryDialog.h"
#include "sarvik/common/ui/IDoorProfilesTab.h"
#include "sarvik/common/ui/IDoorsTab.h"
#include "sarvik/db/DoorProfile.h"

#include <QPointer>

namespace sarvik::client {

DoorProfilePage::DoorProfilePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                 const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::DoorProfilePage),
      accessControl(std::move(accessControl))
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

DoorProfilePage::~DoorProfilePage()
{
    delete ui;
}

void DoorProfilePage::initTabs(const db::SavedPage&)
{
    profilesTab = UIFactory::createTab<common::IDoorProfilesTab>(this, {});
    doorsTab = UIFactory::createTab<common::IDoorsTab>(this, {});
    Q_ASSERT(profilesTab && doorsTab);
}

QTabWidget* DoorProfilePage::getTabWidget() const
{
    return ui->tabWidget;
}

QHBoxLayout* DoorProfilePage::getToolbarLayout()
{
    return ui->toolBar;
}

void DoorProfilePage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    InfoBar::createFor<common::IDoorProfilePage>(adminPreferenceCache, mainWindow, layout(), this,
                                                 QStringLiteral("default"), 1, 0);
}

void DoorProfilePage::initToolBar()
{
    const auto never = [] { return std::optional<QString>(); };
    if (authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                      db::AdminPrivilegeAccessLevel::FullAccess))
        addToolButton(uihelper::Operation43, tr("Assign Profile"), [this] { assignProfile(); }, never, nullptr, false,
                      {});
    addToolButton(uihelper::Operation19, tr("Show history"), [this] { showHistory(); }, never, nullptr, false, {});
}

QMap<QString, QVariant> DoorProfilePage::assignmentArguments() const
{
    QMap<QString, QVariant> args;
    const auto profiles = profilesTab->getSelectedDoorProfiles();
    if (!profiles.isEmpty())
        args.insert(QStringLiteral("selectedDoorProfileId"), profiles.first()->getId());
    const QList<int> doors = doorsTab->getSelectedDoorIds();
    if (!doors.isEmpty())
        args.insert(QStringLiteral("selectedDoorIds"), idListToString(doors));
    return args;
}

QMap<QString, QVariant> DoorProfilePage::historyArguments() const
{
    QMap<QString, QVariant> args;
    const QList<int> doors = doorsTab->getSelectedDoorIds();
    if (!doors.isEmpty())
        args.insert(QStringLiteral("DoorId"), doors.first());
    return args;
}

void DoorProfilePage::assignProfile()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAssignDoorProfileDialog>(
        this, {assignmentArguments()},
        [self = QPointer<DoorProfilePage>(this)](common::IAssignDoorProfileDialog* dialog) {
            if (!uihelper::runModal(dialog->dialog(), tr("Assign door profile")) || !self)
                return;
            self->doorsTab->refresh();
            self->profilesTab->refresh();
        },
        "The door profile assignment dialog");
}

void DoorProfilePage::showHistory()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDoorProfileHistoryDialog>(
        this, {historyArguments()},
        [](common::IDoorProfileHistoryDialog* dialog) {
            uihelper::runModal(dialog->dialog(), tr("Door profile history"));
        },
        "The door profile history");
}

} // namespace sarvik::client
