/*
 * Runs one form in two modes, fixed at construction: with ids it moves the checked users into a
 * chosen group or out of their groups, without ids it adds or edits one named group. Data go from
 * loadData into the entity manager, from there into the group and member model in initModels, and
 * initUi shows both. On save, persist has applyForm write the form into the entity manager, then
 * gathers the changes and sends them to the service. The upload choice takes another path: it is
 * stored in the settings as soon as it is toggled.
 */
#include "accesscontrol/AddAccessGroupDialog.h"

#include "ui_AddAccessGroupDialog.h"

#include "accesscontrol/NameRules.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ACUHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QCollator>
#include <QIcon>
#include <QPushButton>

#include <algorithm>

namespace sarvik::client {

using common::Predicate;

// Passing ids at all selects change mode, even with an empty user list. A negative group id is
// clamped to 0, the data of the "(None)" entry: -1 preselects "(None)", 5 the group with id 5.
AddAccessGroupDialog::AddAccessGroupDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                           std::optional<IDParameters> ids, const QMap<QString, QVariant>& pageArgs,
                                           QWidget* parent)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, parent), accessControl(std::move(accessControl)),
      ui(new Ui::AddAccessGroupDialog), changeMode(ids.has_value()),
      preselectedGroupId(ids ? std::max(0, ids->accessGroupId) : 0), userIds(ids ? ids->userIds : QList<int>())
{
    // The parameter has the same name and is already moved from, so the check has to name the
    // member through this.
    Q_ASSERT(this->accessControl);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessGroupsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        setUnauthorized();
}

AddAccessGroupDialog::~AddAccessGroupDialog()
{
    delete ui;
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr AddAccessGroupDialog::loadData()
{
    const auto task = accessControl->getDataForAccessGroupsPage(authContext->getCallerContext(), {});
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void AddAccessGroupDialog::initModels()
{
    // Change mode leaves group null here, as applyForm takes it from the combo box on save.
    // Otherwise a page argument above 0 names the group to edit; a missing one reads as 0 and
    // means a new group.
    if (!changeMode) {
        const int id = pageArgs.value(QStringLiteral("id"), 0).toInt();
        if (id > 0)
            group = entityManager->getById<db::AccessGroup>(id, Current);
    }
    memberModel = new core::CheckableEntityModel(entityManager, this);
    memberModel->addEntities(entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false)));
    if (changeMode) {
        QVariantList ids;
        for (const int id : userIds)
            ids << id;
        memberModel->setCheckedEntities(
            entityManager->getMany<db::User>(Predicate(Predicate::InList, db::User::Id, ids)));
    } else if (group) {
        memberModel->setCheckedEntities(group->getUsers());
    }
}

void AddAccessGroupDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty(ui->accessGroupsHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->accessGroupNameLabel, "dialog-header", QStringLiteral("h3"), true);
    ui->accessGroupComboBox->setVisible(changeMode);
    ui->accessGroupName->setVisible(!changeMode);
    if (changeMode) {
        // The label stays above the choice: it names the combo box, which
        // assistive tools would otherwise call after its current entry.
        ui->accessGroupNameLabel->setBuddy(ui->accessGroupComboBox);
        fillGroupChoice();
    }

    selector = new core::EntitySelector(memberModel, changeMode ? tr("Users") : tr("Members"),
                                        changeMode ? core::EntitySelector::FixedSelectionList
                                                   : core::EntitySelector::WithSelectionList,
                                        ui->memberSelector);
    ui->memberSelector->layout()->addWidget(selector);

    ui->cbxUploadImmediately->setVisible(mayUpload());
    // The stored choice is restored before the signal is connected, so restoring it writes nothing
    // back. With nothing stored the box starts checked, even when it is hidden.
    ui->cbxUploadImmediately->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    connect(ui->cbxUploadImmediately, &QCheckBox::toggled, this,
            [this](bool checked) { settings.setValue(ImmediateUploadSettingsKey, checked); });

    if (!changeMode)
        addNameRules();
    if (group)
        ui->accessGroupName->setText(group->getName());
    // A group that is not yet persistent keeps the title for adding.
    const bool existing = !changeMode && group && group->isPersistent();
    ui->accessGroupsHeader->setText(changeMode || existing ? tr("Change access group") : tr("Add new access group"));
}

// Each entry carries its group id as item data, which applyForm reads back. "(None)" carries 0 and
// is added before the sorted groups, so it stays on top.
void AddAccessGroupDialog::fillGroupChoice()
{
    QComboBox* choice = ui->accessGroupComboBox;
    choice->addItem(QIcon(QStringLiteral(":/images/common-icons/blue-not_in_group.png")), tr("(None)"), 0);
    auto all = entityManager->getAll<db::AccessGroup>(Current);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(all.begin(), all.end(),
              [&collator](const auto& a, const auto& b) { return collator.compare(a->getName(), b->getName()) < 0; });
    const QIcon icon(QStringLiteral(":/images/common-icons/blue-group.png"));
    for (const auto& each : all)
        choice->addItem(icon, each->getName(), each->getId());
    choice->setCurrentIndex(choice->findData(preselectedGroupId, Qt::UserRole, Qt::MatchExactly));
}

// The pattern is checked on Save only, so that an empty field is not flagged
// while the operator has not typed yet; the others also when editing ends.
void AddAccessGroupDialog::addNameRules()
{
    const QString invalid = tr("Invalid access group name.");
    QLineEdit* name = ui->accessGroupName;
    // The member function hides the free one of the same name, so the call needs the qualifier.
    client::addNameRules(getValidator(), name, invalid);
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        name, [this] { return !isNameTaken(); }, tr("The name has already been taken"), true, 0));
}

// The comparison minds case: " North  Gate" equals "North Gate", but "north gate" does not. The
// group in hand is skipped by pointer, so an edited group may keep its name.
bool AddAccessGroupDialog::isNameTaken() const
{
    // As the name rule reads it: blanks around or doubled do not make another name.
    const QString name = ui->accessGroupName->text().simplified();
    const auto all = entityManager->getAll<db::AccessGroup>(Current);
    return std::any_of(all.cbegin(), all.cend(),
                       [&](const auto& other) { return other != group && other->getName().simplified() == name; });
}

bool AddAccessGroupDialog::mayUpload() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

// Users are locked along with the groups because applyForm changes membership through the user
// objects.
void AddAccessGroupDialog::addLocks()
{
    const auto write = common::ResourceLockType::Write;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::AccessGroup, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, write}});
}

// Flattens the checked entities into users, a checked department standing for all its users. A
// user checked both directly and through a department is returned once; an entity that is neither
// type casts to null and is dropped.
QList<std::shared_ptr<db::User>> AddAccessGroupDialog::selectedUsers() const
{
    QList<std::shared_ptr<db::User>> users;
    const auto take = [&users](const std::shared_ptr<db::User>& user) {
        if (user && !users.contains(user))
            users << user;
    };
    for (const auto& entity : memberModel->getCheckedEntities()) {
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            for (const auto& user : department->getUsers())
                take(user);
        } else {
            take(std::dynamic_pointer_cast<db::User>(entity));
        }
    }
    return users;
}

void AddAccessGroupDialog::applyForm()
{
    if (changeMode) {
        const int id = ui->accessGroupComboBox->currentData().toInt();
        // An id of 0 is the "(None)" entry: group becomes null, and the loop below clears the
        // users' group instead of setting one.
        group = id != 0 ? entityManager->getById<db::AccessGroup>(id, Current) : nullptr;
    } else {
        // A group created by an earlier call is used again, so a repeated save does not create a
        // second one.
        if (!group)
            group = std::static_pointer_cast<db::AccessGroup>(entityManager->create(db::EntityType::AccessGroup));
        group->setName(ui->accessGroupName->text());
    }
    QList<std::shared_ptr<db::User>> selected = selectedUsers();
    if (changeMode) {
        for (const auto& user : qAsConst(selected)) {
            if (group)
                user->setOrReplaceAccessGroup(group, std::make_shared<db::AccessGroupUserRelation>());
            else
                user->clearAccessGroup();
        }
        // Change mode ends here because the checked users are not the group's full member list;
        // the comparison below would remove its other members.
        return;
    }
    // Members that stay keep their relation.
    for (const auto& member : group->getUsers<1>()) {
        // removeAll() returns how many entries it took out, so 0 means the member is no longer
        // selected. What remains in the list are the new members: with members A and B and a
        // selection of B and C, A is removed, B is left as it is and C gets a new relation.
        if (selected.removeAll(member.first) == 0)
            member.first->removeAccessGroup(group, member.second);
    }
    for (const auto& user : qAsConst(selected))
        user->setOrReplaceAccessGroup(group, std::make_shared<db::AccessGroupUserRelation>());
}

DialogBase::TaskPtr AddAccessGroupDialog::persist()
{
    // The form has to be applied first, since the data set is built from the changes in the entity
    // manager.
    applyForm();
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::AccessGroup>(changes);
    entityManager->addRelationChangesToDataSet<db::AccessGroupUserRelation>(changes);
    // The privilege is asked again because the box can be checked while hidden.
    const bool upload = mayUpload() && ui->cbxUploadImmediately->isChecked();
    if (mayUpload())
        settings.setValue(ImmediateUploadSettingsKey, ui->cbxUploadImmediately->isChecked());
    return accessControl->saveDataForAccessGroupsPage(changes, authContext->getCallerContext(), upload,
                                                      upload ? ACUHelper::getImmediateUploadCallback() : nullptr);
}

// A new group does not exist until applyForm creates it, so the name is empty before the first
// save.
QString AddAccessGroupDialog::groupName() const
{
    return changeMode || !group ? QString() : group->getName();
}

QLabel* AddAccessGroupDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
