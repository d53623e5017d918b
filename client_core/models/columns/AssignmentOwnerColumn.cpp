/*
 * Finds the calendar behind a calendar entry and shows the name and icon of the user, or else the
 * department, it belongs to. A missing link on that path leaves the cell empty.
 */
#include "models/columns/AssignmentOwnerColumn.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

#include <QIcon>

namespace sarvik::client::core {

AssignmentOwnerColumn::AssignmentOwnerColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant AssignmentOwnerColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto entry = std::dynamic_pointer_cast<db::UserCalendarEntryAbstract>(entity);
    const auto calendar = entry ? entry->getUserCalendar() : nullptr;
    if (!calendar || (role != Qt::DisplayRole && role != Qt::DecorationRole))
        return {};
    const auto user = calendar->getUser(common::EntityQueryMethod::Current);
    // The department is looked up only when there is no user. A user therefore takes precedence,
    // and name and icon follow the same choice.
    const auto department = user ? nullptr : calendar->getDepartment(common::EntityQueryMethod::Current);
    if (role == Qt::DecorationRole) {
        if (user)
            return QIcon(QStringLiteral(":/images/common-icons/blue-user.png"));
        if (department)
            return QIcon(QStringLiteral(":/images/common-icons/blue-folder.png"));
        return {};
    }
    if (user)
        return user->getDisplayName();
    if (department)
        return department->getName();
    return {};
}

// data() returns nothing outside the display and decoration roles, so there is no sort key to
// offer.
bool AssignmentOwnerColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core
