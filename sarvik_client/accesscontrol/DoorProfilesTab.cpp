#include "accesscontrol/DoorProfilesTab.h"
#include "ui/ReloadOnChange.h"

#include "ui_DoorProfilesTab.h"

#include "accesscontrol/DoorProfileRulesOverview.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAddDoorProfileDialog.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileNextProfileRelation.h"

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

constexpr int ControlledNumber = 2;

QString localName(const std::shared_ptr<db::DoorProfile>& profile)
{
    return common::Localizer::localize(profile->getName(), QStringLiteral("Door profiles"));
}

} // namespace

DoorProfilesTab::DoorProfilesTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                 common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::DoorProfilesTab),
      accessControl(std::move(accessControl)), entitySignals(std::move(entitySignals))
{
    Q_ASSERT(this->accessControl && this->entitySignals);
    lifecycle.reloadOnChange(*this->entitySignals, [this] { revert(); })
        .setDelay(0)
        .follow({db::EntityType::DoorProfile})
        .followRelation({db::RelationType::DoorProfileDoorRelation});
}

DoorProfilesTab::~DoorProfilesTab()
{
    delete ui;
}

QString DoorProfilesTab::getName() const
{
    return tr("Door profiles");
}

bool DoorProfilesTab::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

TabBase::TaskPtr DoorProfilesTab::loadData()
{
    const auto task = accessControl->getDataForDoorProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

// The row position of the first selected profile stays selected.
TabBase::TaskPtr DoorProfilesTab::reloadData()
{
    const auto task = accessControl->getDataForDoorProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        const int firstRow = profileList.firstSelectedRow();
        entityManager->loadData(data);
        if (profileList.isSetUp()) {
            profileList.fill();
            ui->profilesList->clearSelection();
            profileList.selectRow(firstRow, QItemSelectionModel::Select);
        }
    });
    // Also when the tabbed page reloads its tabs.
    lifecycle.reloads()->running(task);
    return task;
}

void DoorProfilesTab::refresh() {}

void DoorProfilesTab::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->profilesHeaderLabel, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(ui->detailsHeaderLabel, "dialog-header", QStringLiteral("h1"), false);
    profileList.setUp(entityManager, ui->profilesList, this);
    connect(ui->profilesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DoorProfilesTab::onSelectionChanged);
    uihelper::setupDoubleClickEdit(ui->profilesList, [this](const QModelIndex& index) { editProfile(index.row()); });
    rulesOverview = new DoorProfileRulesOverview(entityManager, this, 3);
    ui->rangeSliderWrapper->layout()->addWidget(rulesOverview);
    profileList.selectRow(0, QItemSelectionModel::Select);
    initToolBar();
    placeholder = new PlaceholderTutorial(
        this, tr("Select a single door profile to view the details"), QString(), ui->rightPane,
        [this] { return profileList.selectedRows().size() != 1; }, true);
    layout()->addWidget(placeholder);
}

void DoorProfilesTab::initToolBar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    const auto notOne = [this] {
        return profileList.selectedRows().size() == 1
            ? std::nullopt
            : std::optional<QString>(tr("Not exactly one door profile selected"));
    };
    if (hasFullAccess()) {
        toolBar->addToolButton(
            uihelper::Add2, tr("New"), [this] { addProfile(); }, [] { return std::optional<QString>(); });
        toolBar->addToolButton(
            uihelper::Edit, tr("Edit"), [this] { editProfile(-1); }, [this] { return editState(); });
        toolBar->addToolButton(
            uihelper::Delete2, tr("Delete"), [this] { deleteProfiles(); },
            [this]() -> std::optional<QString> {
                if (profileList.selectedRows().isEmpty())
                    return tr("No door profile selected");
                const auto profiles = getSelectedDoorProfiles();
                if (std::all_of(profiles.begin(), profiles.end(), [](const auto& p) { return p->getIsBuiltIn(); }))
                    return tr("All selected door profile are built in");
                return std::nullopt;
            });
        toolBar->addToolButton(
            uihelper::CloneProfile, tr("Clone"), [this] { cloneProfile(-1); }, notOne);
    } else {
        toolBar->addToolButton(
            uihelper::View, tr("View"), [this] { editProfile(-1); }, [this] { return editState(); });
    }
    toolBar->updateToolBar();
    connect(ui->profilesList->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
}

std::optional<QString> DoorProfilesTab::editState() const
{
    if (profileList.selectedRows().size() != 1)
        return tr("Not exactly one door profile selected");
    const auto profiles = getSelectedDoorProfiles();
    if (std::none_of(profiles.begin(), profiles.end(), [](const auto& p) { return !p->getIsBuiltIn(); }))
        return tr("The selected door profile is built in");
    return std::nullopt;
}

QList<std::shared_ptr<db::DoorProfile>> DoorProfilesTab::getSelectedDoorProfiles() const
{
    return isInitialized() ? profileList.selected() : QList<std::shared_ptr<db::DoorProfile>>();
}

void DoorProfilesTab::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    emit signalObject()->selectionChanged();
    if (placeholder)
        placeholder->notifyDataChanged();
    updateDetails();
}

void DoorProfilesTab::updateDetails()
{
    const auto profiles = getSelectedDoorProfiles();
    if (profiles.isEmpty())
        return;
    ui->detailsHeaderLabel->setText(tr("Details") + QStringLiteral(" - ") + localName(profiles.first()));
    rulesOverview->setDoorProfile(profiles.first());
}

void DoorProfilesTab::openEditor(std::shared_ptr<db::DoorProfile> profile, const QMap<QString, QVariant>& args,
                                 const QString& title)
{
    ProfileList<db::DoorProfile>::openEditor<common::IAddDoorProfileDialog>(
        this, common::IAddDoorProfileDialog::Arguments(std::move(profile), args), title, "The door profile editor");
}

void DoorProfilesTab::addProfile()
{
    openEditor(nullptr, {}, tr("Add new door profile"));
}

void DoorProfilesTab::editProfile(int row)
{
    const auto profile = profileList.at(row);
    if (!profile)
        return;
    if (profile->getIsBuiltIn()) {
        ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Warning"),
             hasFullAccess() ? tr("Built-in profiles cannot be edited. Please refer to their preview for details.")
                             : tr("Built-in profiles cannot be inspected. Please refer to their preview for "
                                  "details."),
             QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    openEditor(profile, {}, tr("Edit door profile"));
}

void DoorProfilesTab::cloneProfile(int row)
{
    const auto profile = profileList.at(row);
    if (!profile)
        return;
    openEditor(nullptr, {{QStringLiteral("cloneProfileId"), profile->getId()}}, tr("Edit door profile"));
}

bool DoorProfilesTab::confirmNextProfileReset(const std::shared_ptr<db::DoorProfile>& profile)
{
    const auto all = entityManager->getAll<db::DoorProfile>(common::EntityQueryMethod::Current);
    QList<std::shared_ptr<db::DoorProfile>> referring;
    for (const auto& candidate : all) {
        const auto next = candidate->getNextProfile();
        if (next && next->getId() == profile->getId())
            referring << candidate;
    }
    if (referring.isEmpty())
        return true;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning") + localName(profile),
                               tr("These changes invalidates some next profile connections. Those will be set to "
                                  "(Controlled). Are you sure?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return false;
    // The built-in controlled profile, which the question names.
    const auto controlled = std::find_if(all.begin(), all.end(), [](const auto& candidate) {
        return candidate->getIsBuiltIn() && candidate->getNumber() == ControlledNumber;
    });
    for (const auto& candidate : referring) {
        if (controlled != all.end())
            candidate->setOrReplaceNextProfile(*controlled);
        else
            candidate->clearNextProfile();
    }
    return true;
}

// Each assignment of the profile goes; the door's assignment before it, when
// there is one, runs on to where the removed one ended.
void DoorProfilesTab::handOverAssignments(const std::shared_ptr<db::DoorProfile>& profile)
{
    for (const auto& [door, removed] : profile->getDoors<1>(common::EntityQueryMethod::Current)) {
        std::shared_ptr<db::DoorProfile> before;
        std::shared_ptr<db::DoorProfileDoorRelation> beforeRelation;
        for (const auto& [other, relation] : door->getDoorProfiles<1>(common::EntityQueryMethod::Current)) {
            if (other == profile && relation->getValidFrom() == removed->getValidFrom())
                continue;
            if (relation->getValidFrom() < removed->getValidFrom()
                && (!beforeRelation || relation->getValidFrom() > beforeRelation->getValidFrom())) {
                before = other;
                beforeRelation = relation;
            }
        }
        door->removeDoorProfile(profile, removed);
        if (!before)
            continue;
        door->replaceDoorProfile(
            before, before, beforeRelation,
            std::make_shared<db::DoorProfileDoorRelation>(beforeRelation->getValidFrom(), removed->getValidTo()));
    }
}

void DoorProfilesTab::deleteProfiles()
{
    QList<std::shared_ptr<db::DoorProfile>> removable;
    QStringList names;
    for (const auto& profile : getSelectedDoorProfiles()) {
        if (!profile->getIsBuiltIn()) {
            removable << profile;
            names << localName(profile);
        }
    }
    if (removable.isEmpty())
        return;
    if (ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Warning"),
             tr("The selected door profiles will be deleted. Continue?\n(%1)").arg(names.join(QStringLiteral(", "))),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    for (const auto& profile : removable) {
        if (!confirmNextProfileReset(profile))
            continue;
        handOverAssignments(profile);
        profile->remove();
    }
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::DoorProfile>(changes);
    entityManager->addRelationChangesToDataSet<db::DoorProfileDoorRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::DoorProfileNextProfileRelation>(changes);
    // A refusal is reported by the lifecycle; either way the tab shows again what is stored.
    lifecycle.save(
        accessControl->removeDoorProfiles(changes, authContext->getCallerContext()),
        [this](TaskPtr) { lifecycle.reloads()->request(); }, [this](TaskPtr) { lifecycle.reloads()->request(); }, this);
}

} // namespace sarvik::client
