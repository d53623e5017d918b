#pragma once

#include <QList>

class QAbstractItemView;
class QTableView;

namespace sarvik::db {
class SavedFilterFilter;
class SavedPage;
} // namespace sarvik::db

namespace sarvik::client {

class DepartmentsPane;
class EntityManager;
class UsersPageSelectors;

// What the users page keeps of itself: the filter (the selectors' checks and the departments that show their
// users), the members' sort and the expanded departments.
class UsersPageState
{
public:
    static db::SavedPage save(const UsersPageSelectors& selectors, const DepartmentsPane& departments,
                              QTableView* members);
    static void restoreFilter(const db::SavedFilterFilter& filter, EntityManager& entityManager,
                              UsersPageSelectors& selectors, DepartmentsPane& departments);
    static QList<int> expandedDepartments(const db::SavedPage& page);
    // The saved sort of the members, else by the default column ascending.
    static void restoreSort(const db::SavedPage& page, QTableView* members, int defaultColumn);
    // The view scrolled to where it was before it was filled anew, as far as it now reaches.
    static void scrollTo(QAbstractItemView* view, int position);
};

} // namespace sarvik::client
