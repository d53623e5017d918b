/*
 * Keeps the members table on one entity model: the constructor builds the columns, initView ties
 * the model to the view and puts the icons into the name column, and the other methods read its
 * rows or refresh them. The icon rules look at lockedUsers and at the user objects, which the
 * model does not watch for the lock map, so applyLocks refreshes the affected rows itself. Until
 * initView has run there is no view, and the selection is empty.
 */
#include "users/private/UsersPageMembers.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/UserCardCountColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "users/private/DepartmentsPane.h"
#include "users/DepartmentsTreeModel.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "setup/EntityTable.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

namespace sarvik::client {

using common::EntityQueryMethod;

namespace {

// A related entity's field, with one icon on every row.
class IconRelatedEntityFieldColumn : public core::RelatedEntityFieldColumn
{
public:
    using core::RelatedEntityFieldColumn::RelatedEntityFieldColumn;

    // Set after construction, because the inherited constructors have no parameter for it.
    QIcon icon;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override
    {
        // Without an entity the request falls through to the base column, so the icon is given
        // only for rows that hold one.
        if (role == Qt::DecorationRole && entity)
            return icon;
        return core::RelatedEntityFieldColumn::data(entity, role);
    }
};

} // namespace

UsersPageMembers::UsersPageMembers(std::shared_ptr<EntityManager> entityManager,
                                   std::shared_ptr<QMap<int, int>> cardCounts, QObject* parent)
    : QObject(parent), entityManager(std::move(entityManager))
{
    using Field = core::AbstractFieldColumn;
    auto* group = new IconRelatedEntityFieldColumn(tr("Access group"), db::AccessGroup::Name, Field::StringDisplay(),
                                                   &db::User::getAccessGroup<0>, tr("None"), this);
    group->icon = QIcon(QStringLiteral(":/images/common-icons/blue-group.png"));
    // The order counts: Name must stay at NameColumn, where initView puts the icons and the
    // default sort applies, and the width figures in initView follow the same positions.
    const QList<core::EntityModelColumn*> columns{
        new core::EntityFieldColumn(tr("User ID"), db::User::UserId, Field::NumericDisplay(), this),
        new core::EntityFieldColumn(tr("Name"), db::User::DisplayName, Field::StringDisplay(), this),
        new core::EntityFieldColumn(tr("Validity"), db::User::ValidTo, Field::DateTimeDisplay(), this),
        new core::UserCardCountColumn(std::move(cardCounts), this),
        new core::UserDepartmentNameColumn(this),
        group,
        new core::EntityFieldColumn(tr("Status"), db::User::IsActive,
                                    Field::BooleanDisplay(tr("active"), tr("inactive"), QString(), QString()), this)};
    membersModel = new core::EntityModel(this->entityManager, columns, this);
    // Sorted as the table shows it by default while still empty: the fill
    // then sorts by name once, and the view's sort finds it in order.
    membersModel->sort(NameColumn, Qt::AscendingOrder);
}

UsersPageMembers::~UsersPageMembers() = default;

void UsersPageMembers::initView(core::SizeableTableView* table)
{
    view = table;
    // Gives null for a row that holds no user, which the rules below check before they read
    // anything. They keep copies of this lambda, since they live on after initView returns.
    const auto userAt = [this](const QModelIndex& index) {
        return std::dynamic_pointer_cast<db::User>(membersModel->getEntity(index));
    };
    auto* locked =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, this);
    locked->setTooltip(tr("This user is currently not editable"));
    // Looks into lockedUsers through this on each call, so the rule stays valid when applyLocks
    // replaces the map.
    locked->setVisibilityRule([this, userAt](const QModelIndex& index) {
        const auto user = userAt(index);
        return user && lockedUsers.contains(user->getId());
    });
    auto* card = new core::UserCardIconDelegateWidget(core::UserCardIconDelegateWidget::EntityItems, this);
    auto* observed =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/observed16.png")), 24, 24, this);
    observed->setTooltip(tr("Observed"));
    observed->setVisibilityRule([userAt](const QModelIndex& index) {
        const auto user = userAt(index);
        return user && user->getIsWatched();
    });
    // A view takes one delegate per column, so the stacker joins the three icons into one: the
    // lock warning and the card on the left, the observed mark on the right.
    auto* stacker = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {locked, card}}, {core::WidgetStackerDelegate::Right, {observed}}}, this);

    uihelper::initEntityTable(membersModel, view, {{NameColumn, stacker}}, true);
    // Seven figures for the seven columns, by position: the 2.0 belongs to Name. Adding a column
    // means adding a figure.
    view->setTableName(QStringLiteral("UsersAndDepartmentsPage"), {0.5f, 2.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f}, true);
    view->setIconSize(QSize(26, 26));
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSortIndicatorShown(false);
}

QList<std::shared_ptr<db::User>> UsersPageMembers::selectedUsers() const
{
    QList<std::shared_ptr<db::User>> users;
    if (!view || !view->selectionModel())
        return users;
    // selectedRows() gives one index per fully selected row, so three selected users yield three
    // entries and not one per cell. It relies on the SelectRows behaviour set in initView; with
    // single cells selected it would find nothing.
    for (const QModelIndex& row : view->selectionModel()->selectedRows(0)) {
        if (const auto user = DepartmentsPane::asUser(membersModel->getEntity(row)))
            users << user;
    }
    return users;
}

QList<int> UsersPageMembers::shownUserIds() const
{
    QList<int> userIds;
    // Walks the model and not the selection, so the ids come out in the model's current row order.
    for (int row = 0; row < membersModel->rowCount(); ++row) {
        if (const auto user = membersModel->getEntity(membersModel->index(row, 0)))
            userIds << user->getId();
    }
    return userIds;
}

void UsersPageMembers::applyLocks(const QMap<int, QString>& locks)
{
    // Users whose lock has gone need a refresh too, and they can be found only before the map is
    // replaced. With old locks on 3 and 5 and new ones on 5 and 8, released holds 3, and the rows
    // of 5, 8 and 3 are refreshed.
    QList<int> released;
    for (auto it = lockedUsers.cbegin(); it != lockedUsers.cend(); ++it) {
        if (!locks.contains(it.key()))
            released << it.key();
    }
    lockedUsers = locks;
    for (const int id : lockedUsers.keys() + released) {
        // An id without a current user is passed over; its lock stays in the map all the same.
        if (const auto user = entityManager->getById<db::User>(id, EntityQueryMethod::Current))
            membersModel->updateEntity(user);
    }
}

void UsersPageMembers::updateUsersInRows(const core::EntityModel& tree, const QModelIndex& parent, int first, int last)
{
    // The range includes last. A department row stands for its current users and a user row for
    // itself, and the contains() checks keep a user met twice from being listed twice: a
    // department with A and B followed by a row for B gives A, B. The members model is then
    // updated in one call.
    QList<std::shared_ptr<db::User>> users;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = tree.index(row, 0, parent);
        if (const auto department = DepartmentsTreeModel::departmentAt(&tree, index)) {
            for (const auto& user : department->getUsers(EntityQueryMethod::Current)) {
                if (!users.contains(user))
                    users << user;
            }
        } else if (const auto user = DepartmentsPane::asUser(tree.getEntity(index))) {
            if (!users.contains(user))
                users << user;
        }
    }
    membersModel->updateEntities(users);
}

} // namespace sarvik::client
