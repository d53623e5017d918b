/*
 * Sets up two tabs, links them to each other, and opens the modal dialogs in which privileges are
 * added or changed. The button for new privileges opens the dialog with empty ids; a double click
 * or a tab's change request passes the id of the entity selected in the current tab. Both ways go
 * through openPrivilegesDialog and runPrivilegesDialog, and an accepted dialog emits
 * privilegesChanged, to which both tabs are connected.
 */
#include "accesscontrol/AccessPrivilegesPage.h"

#include "ui_AccessPrivilegesPage.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAccessPrivilegeTab.h"
#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/db/Entity.h"

#include <QDialog>
#include <QKeySequence>

namespace sarvik::client {

using common::IAccessPrivilegeTab;
using common::details::IAccessPrivilegeTabMeta;

AccessPrivilegesPage::AccessPrivilegesPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::AccessPrivilegesPage)
{
    // Read access is enough to open the page; initToolBar asks for full access before it adds any
    // button.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessPrivilegesPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

AccessPrivilegesPage::~AccessPrivilegesPage()
{
    // No QObject parent frees the Ui object. Its type is only forward-declared in the header, so
    // the delete has to stand where the full type is known.
    delete ui;
}

void AccessPrivilegesPage::initTabs(const db::SavedPage&)
{
    auto* subjects = UIFactory::createTab<IAccessPrivilegeTab>(
        this, std::make_tuple(IAccessPrivilegeTab::PrivilegeCategory::Subjects));
    auto* locations = UIFactory::createTab<IAccessPrivilegeTab>(
        this, std::make_tuple(IAccessPrivilegeTab::PrivilegeCategory::Locations));
    Q_ASSERT(subjects && locations);
    // static_cast makes no run-time check, so signalObject() must really return the tab's meta
    // type.
    const auto* subjectSignals = static_cast<IAccessPrivilegeTabMeta*>(subjects->signalObject());
    const auto* locationSignals = static_cast<IAccessPrivilegeTabMeta*>(locations->signalObject());
    // A privilege revoked in one tab leaves the other at once.
    connect(subjectSignals, &IAccessPrivilegeTabMeta::privilegesRemoved, locationSignals,
            &IAccessPrivilegeTabMeta::removePrivileges);
    connect(locationSignals, &IAccessPrivilegeTabMeta::privilegesRemoved, subjectSignals,
            &IAccessPrivilegeTabMeta::removePrivileges);
    // Change requests from both tabs arrive in one slot, which works on the current tab and not on
    // the sender.
    for (const auto* each : {subjectSignals, locationSignals}) {
        connect(each, &IAccessPrivilegeTabMeta::changeRequested, this, &AccessPrivilegesPage::onChangeMenuitemClicked);
        connect(this, &AccessPrivilegesPage::privilegesChanged, each,
                &IAccessPrivilegeTabMeta::eventHandler_privilegeChanged);
    }
}

void AccessPrivilegesPage::initUi(const db::SavedPage&)
{
    // Has to come first: the lines below, getToolbarLayout() and getTabWidget() read pointers that
    // setupUi() fills in.
    ui->setupUi(this);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this] { updateToolBar(); });
    InfoBar::createFor<common::IAccessPrivilegesPage>(adminPreferenceCache, mainWindow, ui->verticalLayout_2, this,
                                                      QStringLiteral("default"), 1, 0);
}

void AccessPrivilegesPage::applyPageArgs() {}

void AccessPrivilegesPage::initToolBar()
{
    using Level = db::AdminPrivilegeAccessLevel;
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessPrivilegesPage>(), Level::FullAccess))
        return;
    const auto enabled = [] { return std::optional<QString>(); };
    addToolButton(uihelper::Add2, tr("New privileges"), [this] { onAddMenuitemClicked(); }, enabled, nullptr, false,
                  {});
    addAlternativeShortcut(uihelper::Add2, QKeySequence(QKeySequence::New));
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PublishJokerCard),
                                      Level::FullAccess))
        addToolButton(uihelper::FirstCard, tr("Special cards"), [this] { onSpecialCardsClicked(); }, enabled, nullptr,
                      false, {});
}

QHBoxLayout* AccessPrivilegesPage::getToolbarLayout()
{
    return ui->toolBar;
}

QTabWidget* AccessPrivilegesPage::getTabWidget() const
{
    return ui->tabWidget;
}

void AccessPrivilegesPage::onDoubleClickedOnItem(const QModelIndex&)
{
    onChangeMenuitemClicked();
}

void AccessPrivilegesPage::onAddMenuitemClicked(bool)
{
    openPrivilegesDialog({}, false);
}

// Finds the tab the operator sees and turns its selected entity into dialog parameters with one id
// set. Without a tab or a selected entity, or with an entity type not listed in the switch, it
// returns and opens nothing.
void AccessPrivilegesPage::onChangeMenuitemClicked()
{
    // The base may wrap a tab in a frame of its own: the current page holds it.
    IAccessPrivilegeTab* tab = nullptr;
    const QWidget* current = ui->tabWidget->currentWidget();
    for (common::ITabBase* each : getTabs()) {
        QWidget* widget = each->widget();
        // isAncestorOf() is false for a widget asked about itself, so a tab that is the current
        // page directly needs the equality test.
        if (current && widget && (widget == current || current->isAncestorOf(widget)))
            tab = dynamic_cast<IAccessPrivilegeTab*>(each);
    }
    if (!tab || tab->treeSelectionCount() == 0 || !tab->isEntitySelected())
        return;
    const auto entity = tab->selectedEntity();
    common::IChangeAccessPrivileges::IDParameters ids;
    // The names bind by reference, so an assignment in the switch writes into ids. With an access
    // group of id 7 selected, group becomes 7 and the other five keep their defaults.
    auto& [user, group, vehicle, vehicleGroup, reader, zone] = ids;
    switch (tab->selectedEntityType()) {
    case db::EntityType::User:
        user = entity->getId();
        break;
    case db::EntityType::AccessGroup:
        group = entity->getId();
        break;
    case db::EntityType::Truck_Truck:
        vehicle = entity->getId();
        break;
    case db::EntityType::Truck_VehicleGroup:
        vehicleGroup = entity->getId();
        break;
    case db::EntityType::Reader:
        reader = entity->getId();
        break;
    case db::EntityType::AccessZone:
        zone = entity->getId();
        break;
    default:
        return;
    }
    openPrivilegesDialog(ids, true);
}

// The change flag only picks the window title; which entity the dialog is about comes from ids
// alone.
void AccessPrivilegesPage::openPrivilegesDialog(const common::IChangeAccessPrivileges::IDParameters& ids, bool change)
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IChangeAccessPrivileges>(
        this, ids, [self = QPointer<AccessPrivilegesPage>(this), change](common::IChangeAccessPrivileges* dialog) {
            // The page may be gone by the time the dialog is handed over; the QPointer is then
            // null and the callback does nothing.
            if (!self)
                return;
            if (change)
                self->onChangePrivilegesDialogOpened(dialog);
            else
                self->onAddPrivilegesDialogOpened(dialog);
        });
}

void AccessPrivilegesPage::onSpecialCardsClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::ISpecialCardsDialog>(
        this, {QMap<QString, QVariant>()},
        [self = QPointer<AccessPrivilegesPage>(this)](common::ISpecialCardsDialog* dialog) {
            if (self)
                self->onSpecialCardsDialogOpened(dialog);
        });
}

void AccessPrivilegesPage::onAddPrivilegesDialogOpened(common::IChangeAccessPrivileges* dialog)
{
    runPrivilegesDialog(dialog, tr("Add Privileges"));
}

void AccessPrivilegesPage::onChangePrivilegesDialogOpened(common::IChangeAccessPrivileges* dialog)
{
    runPrivilegesDialog(dialog, tr("Change Privileges"));
}

void AccessPrivilegesPage::runPrivilegesDialog(common::IChangeAccessPrivileges* dialog, const QString& title)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(title);
    window->setModal(true);
    // exec() runs an event loop of its own, in which the page can be deleted. The pointer is
    // therefore taken before the call and tested after it, an order that the && below keeps.
    const QPointer<AccessPrivilegesPage> self(this);
    if (window->exec() == QDialog::Accepted && self)
        emit privilegesChanged();
}

// The result of exec() is ignored and no privilegesChanged follows, so closing this dialog does
// not make the tabs reload.
void AccessPrivilegesPage::onSpecialCardsDialogOpened(common::ISpecialCardsDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Special cards"));
    window->setModal(true);
    window->exec();
}

} // namespace sarvik::client
