#include "users/private/UsersPageState.h"

#include "entitymanager/EntityManager.h"
#include "setup/tablehelper.h"
#include "users/private/DepartmentsPane.h"
#include "users/private/UsersPageSelectors.h"

#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedPage.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTableView>

namespace sarvik::client {

using common::EntityQueryMethod;

db::SavedPage UsersPageState::save(const UsersPageSelectors& selectors, const DepartmentsPane& departments,
                                   QTableView* members)
{
    QList<db::CheckedItem> shown;
    for (const auto& department : departments.departmentsShowingUsers()) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityType(db::Department::typeName);
        item.setEntityId(department->getId());
        shown << item;
    }
    db::CheckedItemArray shownArray(0);
    shownArray.setItems(shown);
    db::SavedFilterFilter_UserSelection userSelection(0);
    userSelection.setSelectedDepartments(shownArray);
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(selectors.checked());
    filter.setUserSelection(userSelection);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(members)});
    QList<db::SavedComponent_TablesSpecialIndexes> expanded;
    for (const int id : departments.expandedIds()) {
        db::SavedComponent_TablesSpecialIndexes index(0);
        index.setRow(id);
        expanded << index;
    }
    table.setSpecialIndexes(expanded);
    db::SavedComponent state = *page.getPageData();
    state.setTables({table});
    page.setPageData(state);
    return page;
}

void UsersPageState::restoreFilter(const db::SavedFilterFilter& filter, EntityManager& entityManager,
                                   UsersPageSelectors& selectors, DepartmentsPane& departments)
{
    selectors.clearChecked();
    if (const auto subjects = filter.getSubjectSelection())
        selectors.setChecked(*subjects);
    const auto userSelection = filter.getUserSelection();
    if (!userSelection)
        return;
    const auto shown = userSelection->getSelectedDepartments();
    if (!shown)
        return;
    QList<std::shared_ptr<db::Department>> shownDepartments;
    const auto items = shown->getItems();
    if (!items.isNull()) {
        for (const db::CheckedItem& item : items.toList()) {
            if (!item.getIsEntity() || item.getEntityType() != db::Department::typeName)
                continue;
            if (const auto department =
                    entityManager.getById<db::Department>(item.getEntityId().value_or(0), EntityQueryMethod::Current))
                shownDepartments << department;
        }
    }
    departments.showUsersOf(shownDepartments);
}

QList<int> UsersPageState::expandedDepartments(const db::SavedPage& page)
{
    QList<int> ids;
    // The list reads through its table, which must outlive it.
    const db::SavedComponent_Tables table = uihelper::getPageTable(page);
    const auto indexes = table.getSpecialIndexes();
    if (indexes.isNull())
        return ids;
    for (const auto& special : indexes.toList()) {
        if (const std::optional<int> id = special.getRow())
            ids << *id;
    }
    return ids;
}

void UsersPageState::restoreSort(const db::SavedPage& page, QTableView* members, int defaultColumn)
{
    const db::SavedComponent_Tables table = uihelper::getPageTable(page);
    const auto sorts = table.getSort();
    if (!sorts.isNull() && !sorts.isEmpty()) {
        const db::SavedComponent_TablesSort& first = sorts.at(0);
        members->sortByColumn(first.getColumn().value_or(defaultColumn),
                              first.getDirection().value_or(0) ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        members->sortByColumn(defaultColumn, Qt::AscendingOrder);
    }
}

void UsersPageState::scrollTo(QAbstractItemView* view, int position)
{
    // The rows laid out now, so that the scroll bar reaches as far as they do.
    view->doItemsLayout();
    view->verticalScrollBar()->setValue(position);
}

} // namespace sarvik::client
