/*
 * Lets the user pick report subjects, either users or departments, from one checkable tree, and
 * resolves the checks into users for a date range. The radio buttons hold the mode; switching them
 * clears the checks, changes the model's mode and refills it through populateModel. A changed
 * validity date refills the model too, but keeps the checks. The getters, isEmpty and serialize
 * read the model's current checks, while restore sets the mode first and the checks after it.
 */
#include "selectors/MultipleUserReportFilterWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "text/ModalMessageBox.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"

#include <QCollator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// The new layout belongs to the frame and is handed back through the reference as a plain QLayout.
// A caller that needs addLayout has to cast it to the type chosen by vertical.
QFrame* panel(QWidget* parent, QLayout*& layout, bool vertical)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout = vertical ? static_cast<QLayout*>(new QVBoxLayout(frame)) : new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
}

} // namespace

MultipleUserReportFilterWidget::MultipleUserReportFilterWidget(std::shared_ptr<EntityManager> entityManager,
                                                               std::shared_ptr<IAuthContext> authContext,
                                                               common::AdminAccessLevel accessLevel, QWidget* parent)
    : QWidget(parent), entityManager(std::move(entityManager)), authContext(std::move(authContext)),
      accessLevel(accessLevel)
{
    // The parameters were moved from in the initializer list and hide the members of the same
    // name, hence this->. The model has to exist before initUi, which hands it to the selector.
    model = new DepartmentUserSelectorModel(this->entityManager, DepartmentUserSelectorModel::DepartmentsAndUsers, true,
                                            this->authContext, accessLevel, this);
    populateModel();
    initUi();
}

MultipleUserReportFilterWidget::~MultipleUserReportFilterWidget() = default;

void MultipleUserReportFilterWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    QLayout* subjectLayout = nullptr;
    QFrame* subjectWrapper = panel(this, subjectLayout, true);
    subjectWrapper->setObjectName("subjectWrapper");
    auto* subjectLabel = new QLabel(tr("Report subjects"), subjectWrapper);
    subjectLayout->addWidget(subjectLabel);
    auto* choice = new QHBoxLayout();
    userRadioButton = new QRadioButton(tr("Users"), subjectWrapper);
    userRadioButton->setObjectName("userRadioButton");
    // Checked before the toggled connections are made, so setSubject does not run during
    // construction; the model already starts in the matching mode. The two buttons exclude each
    // other because they share a parent.
    userRadioButton->setChecked(true);
    departmentRadioButton = new QRadioButton(tr("Departments"), subjectWrapper);
    departmentRadioButton->setObjectName("departmentRadioButton");
    choice->addWidget(userRadioButton);
    choice->addWidget(departmentRadioButton);
    choice->addStretch();
    QLayout* infoLayout = nullptr;
    QFrame* infoWrapper = panel(subjectWrapper, infoLayout, true);
    infoWrapper->setFixedSize(25, 25);
    infoLayout->addWidget(new InfoButton(
        tr("When the report is executed with user subjects, data will be shown for every selected day for all the "
           "selected users.")
            + "<br/>"
            + tr("When the report is executed with department subjects, data will be shown for those days only when "
                 "the user was part of the selected department."),
        infoWrapper));
    choice->addWidget(infoWrapper);
    // The cast holds because panel was called with vertical set to true.
    static_cast<QVBoxLayout*>(subjectLayout)->addLayout(choice);
    layout->addWidget(subjectWrapper);
    QLayout* selectorLayout = nullptr;
    QFrame* selectorWrapper = panel(this, selectorLayout, true);
    selector = new EntitySelector(model, tr("Users"), EntitySelector::WithSelectionList, selectorWrapper);
    selectorLayout->addWidget(selector);
    layout->addWidget(selectorWrapper, 1);
    // populateModel clears and re-checks rows while populating is set, so a refill does not reach
    // listeners as a change of filters.
    connect(model, &CheckableEntityModel::checkedChanged, this, [this] {
        if (!populating)
            Q_EMIT filtersChanged();
    });
    // A switch toggles both buttons, one off and one on. Reacting to the checked one alone runs
    // setSubject once per switch.
    connect(userRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            setSubject(true);
    });
    connect(departmentRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            setSubject(false);
    });
    uihelper::setStyleProperty(subjectLabel, "dialog-header", "h3", true);
}

// Checks are cleared before the refill, so populateModel finds none to remember and the old mode's
// selection does not carry over. modeChanged goes out before the refill, so a directly connected
// slot runs ahead of it.
void MultipleUserReportFilterWidget::setSubject(bool users)
{
    selector->setName(users ? tr("User") : tr("Departments"));
    model->clearChecked();
    model->setMode(users ? DepartmentUserSelectorModel::DepartmentsAndUsers : DepartmentUserSelectorModel::Departments);
    Q_EMIT modeChanged();
    populateModel();
}

bool MultipleUserReportFilterWidget::isInUserMode() const
{
    return userRadioButton->isChecked();
}

bool MultipleUserReportFilterWidget::isInDepartmentMode() const
{
    return departmentRadioButton->isChecked();
}

// An empty list means that no department is allowed, not that there is no limit; getSelectedUsers
// applies it only when there is an authContext.
QList<int> MultipleUserReportFilterWidget::allowedDepartmentIds() const
{
    const auto access = DepartmentUserSelectorModel::departmentAccessOf(authContext);
    return access ? DepartmentUserSelectorModel::accessibleDepartmentIds(entityManager, *access, accessLevel)
                  : QList<int>();
}

QList<std::shared_ptr<db::User>> MultipleUserReportFilterWidget::getSelectedUsers(const QDate& first,
                                                                                  const QDate& last) const
{
    const QList<int> allowed = authContext ? allowedDepartmentIds() : QList<int>();
    // The set drops repeats by pointer: a user object found through two checked departments, or
    // through one and its own check, is returned once.
    QSet<std::shared_ptr<db::User>> users;
    for (const auto& entity : model->getCheckedEntities()) {
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            // With an authContext, a checked department outside the allowed ids adds none of its
            // members.
            if (authContext && !allowed.contains(department->getId()))
                continue;
            for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(department, first, last, true))
                users.insert(user);
        } else if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            users.insert(user);
        }
    }
    QList<std::shared_ptr<db::User>> sorted = users.values();
    // A QSet has no stable order, so the users are sorted by display name, ignoring case, to give
    // callers a usable sequence.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(sorted.begin(), sorted.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a->getDisplayName(), b->getDisplayName()) < 0;
    });
    return sorted;
}

QList<int> MultipleUserReportFilterWidget::getSelectedUserIds(const QDate& first, const QDate& last) const
{
    QList<int> ids;
    for (const auto& user : getSelectedUsers(first, last))
        ids.append(user->getId());
    return ids;
}

// Returns the checked departments themselves, without resolving members, so no dates are needed.
QList<int> MultipleUserReportFilterWidget::getSelectedDepartmentIds() const
{
    QList<int> ids;
    for (const auto& entity : model->getCheckedEntities())
        if (std::dynamic_pointer_cast<db::Department>(entity))
            ids.append(entity->getId());
    return ids;
}

// The modes test different things. In user mode any check is enough and the dates play no part. In
// department mode the departments are resolved for the interval, so a checked department without
// members between first and last counts as empty, and so does having no department checked. With
// showMessage false the answer comes without a dialog.
bool MultipleUserReportFilterWidget::isEmpty(const QDate& first, const QDate& last, bool showMessage)
{
    if (isInUserMode() && model->getCheckedEntities().isEmpty()) {
        if (showMessage)
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("No user selected"),
                                 tr("Please select at least one user"));
        return true;
    }
    if (isInDepartmentMode() && getSelectedUsers(first, last).isEmpty()) {
        if (showMessage)
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("Empty department"),
                                 tr("The selected departments are empty in the specified time interval."));
        return true;
    }
    return false;
}

void MultipleUserReportFilterWidget::setDepartmentValidity(const QDate& date)
{
    // An unchanged date skips the refill, which reloads users and rebuilds the whole tree.
    if (date == model->departmentValidityDate())
        return;
    model->setDepartmentValidityDate(date);
    populateModel();
}

void MultipleUserReportFilterWidget::populateModel()
{
    populating = true;
    // Resets the flag on every way out, exceptions included. Being declared before pause, it runs
    // after the lock is released, so populating is still true at that moment.
    const auto unset = qScopeGuard([this] { populating = false; });
    // The first call comes from the constructor, before initUi creates the selector, so there is
    // nothing to lock yet. Later the lock is held through the clearing, refilling and re-checking.
    std::unique_ptr<EntitySelector::ProxyPauseLock> pause = selector ? selector->lockProxyModels() : nullptr;
    // Taken before the clearing below; the shared pointers keep the entities alive until they are
    // checked again at the end.
    const QList<std::shared_ptr<db::Entity>> remembered = model->getCheckedEntities();
    QList<std::shared_ptr<db::User>> users;
    for (const auto& user : entityManager->getAll<db::User>(common::EntityQueryMethod::All))
        if (!user->getIsGuest())
            users.append(user);
    QList<std::shared_ptr<db::Department>> tops;
    if (authContext) {
        const QDate validity = model->departmentValidityDate();
        if (const auto access = DepartmentUserSelectorModel::departmentAccessOf(authContext)) {
            // The validity date serves as both ends of the interval, so read access is judged for
            // that single day.
            users = access->getUsersWithReadAccess(users, validity, validity, accessLevel, false);
            tops = DepartmentUserSelectorModel::topDepartmentsOf(entityManager, allowedDepartmentIds());
        } else {
            // An authContext without department access leaves both lists empty, and the tree is
            // refilled with nothing.
            users.clear();
        }
    } else {
        // Without an authContext there is no access limit, and the departments with no current
        // parent become the tops.
        for (const auto& department : entityManager->getAll<db::Department>(common::EntityQueryMethod::Current))
            if (!department->getParent(common::EntityQueryMethod::Current))
                tops.append(department);
    }
    model->clearChecked();
    model->clearItems(QModelIndex());
    model->addEntities(tops);
    model->addEntities(users);
    // Comes last because the rows have to be back in the model before they can be checked.
    model->setCheckedEntities(remembered);
}

void MultipleUserReportFilterWidget::serialize(db::SavedFilterFilter& filter) const
{
    // With neither button checked, the filter is left without a user selection from here.
    if (!isInUserMode() && !isInDepartmentMode())
        return;
    // The comparison returns 0 for every pair, so it asks for no order of its own.
    const db::CheckedItemArray checked =
        model->getCheckedItemsInArray([](EntityModelItem*, EntityModelItem*) { return 0; });
    auto selection = filter.initUserSelection();
    if (isInDepartmentMode())
        selection->setSelectedDepartments(checked);
    else
        selection->setSelectedUsers(checked);
}

void MultipleUserReportFilterWidget::restore(const db::SavedFilterFilter& filter)
{
    // A filter without a user selection leaves the widget's mode and checks as they are.
    const auto selection = filter.getUserSelection();
    if (!selection)
        return;
    const auto departments = selection->getSelectedDepartments();
    const auto users = selection->getSelectedUsers();
    // Departments win over users, and users over the single user id. An empty array counts as
    // absent: empty departments with two saved users lead to the user branch.
    if (departments && !departments->getItems().isEmpty()) {
        // The button comes before the checks, since a real switch runs setSubject, which clears
        // and refills the model. If the button was already checked, no toggled signal comes, so
        // the explicit clearChecked removes the old selection.
        departmentRadioButton->setChecked(true);
        model->clearChecked();
        model->setCheckedItemsFromArray(*departments);
    } else if (users && !users->getItems().isEmpty()) {
        userRadioButton->setChecked(true);
        model->clearChecked();
        model->setCheckedItemsFromArray(*users);
    } else if (const auto userId = selection->getSelectedUser()) {
        userRadioButton->setChecked(true);
        model->clearChecked();
        const QModelIndex index = model->indexOfEntity(entityManager->getById<db::User>(*userId));
        // If the model has no row for the user, nothing is checked, and the selection stays
        // cleared.
        if (index.isValid())
            model->setChecked(index, true);
    }
}

// The model is a child of this widget and dies with it; mode switches refill the same object
// rather than replace it.
DepartmentUserSelectorModel* MultipleUserReportFilterWidget::getDepartmentUserModel() const
{
    return model;
}

} // namespace sarvik::client::core
