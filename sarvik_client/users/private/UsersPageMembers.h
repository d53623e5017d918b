#pragma once

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>

#include <memory>

namespace sarvik::db {
class User;
}

namespace sarvik::client {

class EntityManager;

namespace core {
class EntityModel;
class SizeableTableView;
} // namespace core

// The users page's members table: its model with the card counts, its marks (locked by another operator, cards,
// highlighted) and its selection.
class UsersPageMembers : public QObject
{
    Q_OBJECT

public:
    static constexpr int NameColumn = 1;
    static constexpr int DepartmentColumn = 4;
    static constexpr int GroupColumn = 5;

    // The card counts are shared with the page, whose loads refill them in place.
    UsersPageMembers(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<QMap<int, int>> cardCounts,
                     QObject* parent);
    ~UsersPageMembers() override;

    core::EntityModel* model() const { return membersModel; }
    void initView(core::SizeableTableView* view);
    QList<std::shared_ptr<db::User>> selectedUsers() const;
    // The users the table shows, in its order.
    QList<int> shownUserIds() const;
    // Repaints only the rows whose mark changes or may change.
    void applyLocks(const QMap<int, QString>& locks);
    // The members of the tree's rows (departments and users) painted again.
    void updateUsersInRows(const core::EntityModel& tree, const QModelIndex& parent, int first, int last);

private:
    const std::shared_ptr<EntityManager> entityManager;
    core::EntityModel* membersModel = nullptr;
    core::SizeableTableView* view = nullptr;
    QMap<int, QString> lockedUsers;
};

} // namespace sarvik::client
