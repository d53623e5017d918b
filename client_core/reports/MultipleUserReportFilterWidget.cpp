/*
 * Lets an operator choose the users or departments of a report and turns that choice into users,
 * ids and saved filter content. The checks live in one selector model, and the radio buttons hold
 * the mode; each mode switch clears the checks, changes the model's mode and refills it. Refilling
 * asks the store and the access rules what may be offered, then checks again what was checked
 * before. Results are worked out on request from the current checks, so no separate selection can
 * go stale. The model must exist before the widgets are wired, since the selector and the signals
 * are built on it.
 */
#include "reports/MultipleUserReportFilterWidget.h"

#include "ui_MultipleUserReportFilterWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "selectors/EntitySelector.h"
#include "selectors/UserSelectorOrder.h"
#include "session/IAuthContext.h"
#include "text/ModalMessageBox.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/User.h"

#include <QCollator>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace sarvik::client::core {

namespace {

using common::EntityQueryMethod;
using common::Predicate;

// Items that are not entities or have no id are left out, and a null item list gives an empty
// result. Entity 4, a non-entity item and an entity without id therefore yield just 4.
QList<int> savedEntityIds(const db::CheckedItemArray& array)
{
    QList<int> ids;
    const auto items = array.getItems();
    if (items.isNull())
        return ids;
    for (const db::CheckedItem& item : items.toList()) {
        if (item.getIsEntity() && item.getEntityId())
            ids << *item.getEntityId();
    }
    return ids;
}

// A missing array, a null list and an empty list all count as holding nothing, which lets restore
// fall through to the next kind of saved selection.
bool holdsItems(const db::ComplexTypeObserverHolder<db::CheckedItemArray>& array)
{
    return array && !array->getItems().isNull() && !array->getItems().isEmpty();
}

// Order does not matter: 3, 5 equals 5, 3. Both directions are checked because equal sizes alone
// do not rule out repeats: for 3, 3 against 3, 5 the first direction passes and only the second
// finds that 5 is missing.
bool sameIds(const QList<int>& a, const QList<int>& b)
{
    const auto within = [](const QList<int>& some, const QList<int>& other) {
        return std::all_of(some.begin(), some.end(), [&other](int id) { return other.contains(id); });
    };
    return a.size() == b.size() && within(a, b) && within(b, a);
}

// The id column is taken from T, so one lookup serves departments and users alike; the caller
// picks the query method that suits the kind.
template <typename T>
QList<std::shared_ptr<T>> byIds(EntityManager& manager, const QVariantList& ids, EntityQueryMethod method)
{
    return manager.getMany<T>(Predicate(Predicate::InList, T::Id, ids), method);
}

} // namespace

// The setup sits in separate methods for a reason beyond tidiness: in this body the names
// entityManager and authContext mean the parameters, which have already been moved from, while the
// methods see the members.
MultipleUserReportFilterWidget::MultipleUserReportFilterWidget(std::shared_ptr<EntityManager> entityManager,
                                                               std::shared_ptr<IAuthContext> authContext,
                                                               common::AdminAccessLevel accessLevel, QWidget* parent)
    : QWidget(parent), ui(new Ui::MultipleUserReportFilterWidget), entityManager(std::move(entityManager)),
      authContext(std::move(authContext)), accessLevel(accessLevel)
{
    ui->setupUi(this);
    initModels();
    initUi();
}

MultipleUserReportFilterWidget::~MultipleUserReportFilterWidget()
{
    // The form object is a plain struct outside Qt's parent tree, so it needs its own delete; the
    // widgets it created belong to that tree.
    delete ui;
}

void MultipleUserReportFilterWidget::initModels()
{
    // Starts in the mode that setSubjectToUser also uses. The orderer is set before the first
    // fill, so the entities arrive with it already in place.
    model = new DepartmentUserSelectorModel(entityManager, DepartmentUserSelectorModel::DepartmentsAndUsers, true,
                                            authContext, accessLevel, this);
    model->setCustomOrderer(UserSelectorOrder::userSelectorCustomOrderer());
    populateModel();
}

void MultipleUserReportFilterWidget::initUi()
{
    selector = new EntitySelector(model, tr("Users"), EntitySelector::WithSelectionList, this);
    ui->userSelectorWrapper->layout()->addWidget(selector);
    // Refilling clears and restores checks by itself; the flag keeps those changes from being
    // announced as choices of the operator.
    connect(model, &CheckableEntityModel::checkedChanged, this, [this] {
        if (!populating)
            Q_EMIT filtersChanged();
    });
    auto* info = new InfoButton(tr("When the report is executed with user subjects, data will be shown for every "
                                   "selected day for all the selected users.\nWhen the report is executed with "
                                   "department subjects, data will be shown for those days only when the user was "
                                   "part of the selected department."),
                                ui->infoButtonWrapper);
    ui->infoButtonWrapper->layout()->addWidget(info);
    // The signal also fires for the button that is being switched off, hence the test: one change
    // of mode runs one switch, not two. The connections are made after setupUi, so a button
    // checked by the form itself does not run them.
    connect(ui->userRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            setSubjectToUser();
    });
    connect(ui->departmentRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            setSubjectToDepartment();
    });
    uihelper::setStyleProperty(ui->subjectLabel, "dialog-header", QStringLiteral("h3"), true);
}

bool MultipleUserReportFilterWidget::isInUserMode() const
{
    return ui->userRadioButton->isChecked();
}

bool MultipleUserReportFilterWidget::isInDepartmentMode() const
{
    return ui->departmentRadioButton->isChecked();
}

// Departments are resolved to their members in the period, and individually checked users are
// taken as they are. Both go through the same add step, which drops nulls and repeats before the
// sort.
QList<std::shared_ptr<db::User>> MultipleUserReportFilterWidget::getSelectedUsers(const QDate& first,
                                                                                  const QDate& last) const
{
    // An operator of all departments holds no id list of his own: his
    // departments are all of the store's.
    QSet<int> allowed;
    // Without a context the set stays empty but is not consulted below. With a context that yields
    // no access it stays empty too, and then each checked department is skipped.
    if (authContext) {
        if (const auto access = DepartmentUserSelectorModel::departmentAccessOf(authContext)) {
            const auto ids = DepartmentUserSelectorModel::accessibleDepartmentIds(entityManager, *access, accessLevel);
            allowed = QSet<int>(ids.begin(), ids.end());
        }
    }
    QList<std::shared_ptr<db::User>> users;
    // Repeats are recognised by object address, not by id. A user found through two checked
    // departments is listed once as long as both lookups hand out the same object.
    QSet<const db::User*> listed;
    const auto add = [&](const std::shared_ptr<db::User>& user) {
        if (user && !listed.contains(user.get())) {
            listed.insert(user.get());
            users << user;
        }
    };
    for (const auto& entity : model->getCheckedEntities()) {
        if (entity->getType() == db::EntityType::Department) {
            // The access is worked out anew on each call, so a department that was checked earlier
            // but is no longer accessible contributes no users.
            if (authContext && !allowed.contains(entity->getId()))
                continue;
            for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(
                     std::static_pointer_cast<db::Department>(entity), first, last, true, EntityQueryMethod::Current))
                add(user);
        } else if (entity->getType() == db::EntityType::User) {
            add(std::static_pointer_cast<db::User>(entity));
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names are compared by the collator's language rules without regard to case, so anna comes
    // before Bert, where a plain code point comparison would put the capital first. The stable
    // sort keeps users of equal name in the order they were found.
    std::stable_sort(users.begin(), users.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a->getDisplayName(), b->getDisplayName()) < 0;
    });
    return users;
}

QList<std::shared_ptr<db::User>> MultipleUserReportFilterWidget::getSelectedUsers(const QDate& day) const
{
    // Using the day as both ends makes it a one-day period, so access check, merging and sorting
    // stay in one place.
    return getSelectedUsers(day, day);
}

QList<int> MultipleUserReportFilterWidget::getSelectedUserIds(const QDate& first, const QDate& last) const
{
    QList<int> ids;
    // The ids keep the display name order of the users they come from.
    for (const auto& user : getSelectedUsers(first, last))
        ids << user->getId();
    return ids;
}

QList<int> MultipleUserReportFilterWidget::getSelectedUserIds(const QDate& day) const
{
    return getSelectedUserIds(day, day);
}

// These are the checked departments as such: unlike getSelectedUsers, this applies neither a
// period nor the access set.
QList<int> MultipleUserReportFilterWidget::getSelectedDepartmentIds() const
{
    QList<int> ids;
    for (const auto& entity : model->getCheckedEntities()) {
        if (entity->getType() == db::EntityType::Department)
            ids << entity->getId();
    }
    return ids;
}

// The modes are judged differently. For users the checks alone decide and the dates play no part;
// for departments the members in the period decide. With neither button checked the choice does
// not count as empty.
bool MultipleUserReportFilterWidget::isEmpty(const QDate& first, const QDate& last, bool showMessage)
{
    if (isInUserMode()) {
        if (!model->getCheckedEntities().isEmpty())
            return false;
        if (showMessage)
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("No user selected"),
                                 tr("Please select at least one user"), QMessageBox::Ok);
        return true;
    }
    // Two checked departments without a member between the given dates are as empty as no checked
    // department at all, and both cases lead to the same message.
    if (isInDepartmentMode() && getSelectedUsers(first, last).isEmpty()) {
        if (showMessage)
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("Empty department"),
                                 tr("The selected departments are empty in the specified time interval."),
                                 QMessageBox::Ok);
        return true;
    }
    return false;
}

bool MultipleUserReportFilterWidget::isEmpty(const QDate& day, bool showMessage)
{
    return isEmpty(day, day, showMessage);
}

// An unchanged date returns early and spares the store queries of a refill. Otherwise the date has
// to reach the model first, because offeredUsers reads it from there.
void MultipleUserReportFilterWidget::setDepartmentValidity(const QDate& date)
{
    if (date == model->departmentValidityDate())
        return;
    model->setDepartmentValidityDate(date);
    populateModel();
}

// The department radio button may be checked: it follows the switch, so
// that the two holders of the mode never disagree.
void MultipleUserReportFilterWidget::setUserOnlyMode(bool userOnly)
{
    ui->subjectWrapper->setVisible(!userOnly);
    // Checking a button that is already checked emits no toggled signal, so the switch is called
    // directly in that case. Otherwise setChecked triggers it through the connection made in
    // initUi. Either way it runs once.
    if (isInUserMode())
        setSubjectToUser();
    else
        ui->userRadioButton->setChecked(true);
}

void MultipleUserReportFilterWidget::setSubjectToUser()
{
    switchSubjects(tr("User"), DepartmentUserSelectorModel::DepartmentsAndUsers);
}

void MultipleUserReportFilterWidget::setSubjectToDepartment()
{
    switchSubjects(tr("Departments"), DepartmentUserSelectorModel::Departments);
}

// The checks are cleared before the refill, so populateModel remembers nothing and no choice is
// carried from one mode to the other. Listeners of modeChanged run when the model has its new mode
// but still holds its old entities.
void MultipleUserReportFilterWidget::switchSubjects(const QString& name, DepartmentUserSelectorModel::Mode mode)
{
    selector->setName(name);
    model->clearChecked();
    model->setMode(mode);
    Q_EMIT modeChanged();
    populateModel();
}

// The checks are remembered before the model is emptied, because clearing would lose them. The new
// entities are also fetched before that point, and the checks come back last, when there are items
// to set them on.
void MultipleUserReportFilterWidget::populateModel()
{
    populating = true;
    // Declared ahead of the proxy lock and therefore destroyed after it: changes set off by
    // releasing the lock still fall under the flag. The guard resets the flag on an exception as
    // well.
    const auto done = qScopeGuard([this] { populating = false; });
    // The first fill comes from initModels, before the selector exists, so there is nothing to
    // lock then.
    const auto paused = selector ? selector->lockProxyModels() : nullptr;
    const auto remembered = model->getCheckedEntities();
    QList<std::shared_ptr<db::Department>> topDepartments;
    // This call also fills topDepartments, so it has to come before the departments are added.
    const auto users = offeredUsers(topDepartments);
    model->clearChecked();
    model->clearItems();
    model->addEntities(topDepartments);
    model->addEntities(users);
    restoreChecks(remembered);
}

// Returns the users on offer and hands the root departments back through the parameter. Guests are
// filtered out by the query and so are missing on both paths, with or without a context.
QList<std::shared_ptr<db::User>>
MultipleUserReportFilterWidget::offeredUsers(QList<std::shared_ptr<db::Department>>& topDepartments) const
{
    const auto candidates =
        entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false), EntityQueryMethod::All);
    // With no access to respect, the roots are simply the current departments without a current
    // parent.
    if (!authContext) {
        for (const auto& department : entityManager->getAll<db::Department>(EntityQueryMethod::Current)) {
            if (!department->getParent(EntityQueryMethod::Current))
                topDepartments << department;
        }
        return candidates;
    }
    // A context not yet initialised offers nothing.
    const auto access = DepartmentUserSelectorModel::departmentAccessOf(authContext);
    // The root list is left empty as well, so the refilled model has no entries.
    if (!access)
        return {};
    const QDate date = model->departmentValidityDate();
    // The roots are derived from the accessible departments, not from those without a parent.
    // Someone with access to a subdepartment alone can thus still be given a starting point.
    topDepartments = DepartmentUserSelectorModel::topDepartmentsOf(
        entityManager, DepartmentUserSelectorModel::accessibleDepartmentIds(entityManager, *access, accessLevel));
    // The validity date serves as both ends of the period, so read access is judged for that
    // single day.
    return access->getUsersWithReadAccess(candidates, date, date, accessLevel, false);
}

// The entities are looked up again: only those still in the store are checked.
void MultipleUserReportFilterWidget::restoreChecks(const QList<std::shared_ptr<db::Entity>>& remembered)
{
    if (remembered.isEmpty())
        return;
    QVariantList departmentIds;
    QVariantList userIds;
    for (const auto& entity : remembered) {
        if (entity->getType() == db::EntityType::Department)
            departmentIds << entity->getId();
        else if (entity->getType() == db::EntityType::User)
            userIds << entity->getId();
    }
    // Just the kind that fits the current mode is checked again; remembered entities of the other
    // kind are dropped. Departments are looked up among the current ones, users with the wider
    // query that offeredUsers uses too.
    if (model->getMode() == DepartmentUserSelectorModel::Departments)
        model->setCheckedEntities(byIds<db::Department>(*entityManager, departmentIds, EntityQueryMethod::Current));
    else
        model->setCheckedEntities(byIds<db::User>(*entityManager, userIds, EntityQueryMethod::All));
}

// Writes to one of the two lists, chosen by the mode. With no button checked it returns before a
// user selection is created in the filter.
void MultipleUserReportFilterWidget::serialize(db::SavedFilterFilter& filter) const
{
    if (!isInUserMode() && !isInDepartmentMode())
        return;
    // The comparison treats any two items as equal, so it expresses no order of its own for the
    // saved items.
    const auto checked = model->getCheckedItemsInArray([](EntityModelItem*, EntityModelItem*) { return 0; });
    const auto selection = filter.initUserSelection();
    if (isInDepartmentMode())
        selection->setSelectedDepartments(checked);
    else
        selection->setSelectedUsers(checked);
}

// The first kind that holds something wins: departments, then the user list, then the single user.
// An empty department list next to users 4 and 9 therefore restores the users.
void MultipleUserReportFilterWidget::restore(const db::SavedFilterFilter& filter)
{
    const auto selection = filter.getUserSelection();
    if (!selection)
        return;
    if (const auto departments = selection->getSelectedDepartments(); holdsItems(departments)) {
        // Checking the button switches the mode and refills the model at once, so the saved items
        // must be applied afterwards. If the button was checked already no switch happens, and the
        // explicit clearing removes the old checks.
        ui->departmentRadioButton->setChecked(true);
        model->clearChecked();
        model->setCheckedItemsFromArray(*departments);
    } else if (const auto users = selection->getSelectedUsers(); holdsItems(users)) {
        ui->userRadioButton->setChecked(true);
        model->clearChecked();
        model->setCheckedItemsFromArray(*users);
    } else if (const auto userId = selection->getSelectedUser()) {
        ui->userRadioButton->setChecked(true);
        model->clearChecked();
        const auto user = entityManager->getById<db::User>(*userId, EntityQueryMethod::All);
        // A user who is gone from the store or is not on offer gives an invalid index; the mode is
        // then set but nobody is checked.
        const QModelIndex index = user ? model->indexOfEntity(user) : QModelIndex();
        if (index.isValid())
            model->setChecked(index, true);
    }
}

// A filter without any user selection never matches. Otherwise the ids saved for the current mode
// are compared with the checked ones, whatever their order.
bool MultipleUserReportFilterWidget::areParametersMatching(const db::SavedFilterFilter& filter) const
{
    const auto selection = filter.getUserSelection();
    if (!selection)
        return false;
    const auto users = selection->getSelectedUsers();
    const auto departments = selection->getSelectedDepartments();
    const auto userId = selection->getSelectedUser();
    if (!users && !departments && !userId)
        return false;
    QList<int> saved;
    if (isInUserMode()) {
        // A user list takes precedence over the single user. With no list and the single user 7,
        // the filter matches when 7 is the one checked id.
        if (users)
            saved = savedEntityIds(*users);
        else if (userId)
            saved = {*userId};
    } else if (isInDepartmentMode() && departments) {
        saved = savedEntityIds(*departments);
    }
    return sameIds(saved, model->getCheckedEntityIds());
}

// The widget stays the owner, so the pointer must not be deleted or kept beyond the widget's life.
DepartmentUserSelectorModel* MultipleUserReportFilterWidget::getDepartmentUserModel() const
{
    return model;
}

} // namespace sarvik::client::core
