/*
 * Climbs from the given department through its parents and puts each name in front, so a chain C,
 * B, A reads "A / B / C".
 */
#include "models/columns/DepartmentPath.h"

#include "sarvik/db/Department.h"

#include <QSet>
#include <QStringList>

namespace sarvik::client::core {

QString DepartmentPath::of(const std::shared_ptr<db::Department>& department)
{
    QStringList names;
    // Holds addresses, not ids: the walk stops when the same object comes round again.
    QSet<const db::Department*> visited;
    for (auto current = department; current && !visited.contains(current.get()); current = current->getParent()) {
        visited.insert(current.get());
        names.prepend(current->getName());
    }
    return names.join(QStringLiteral(" / "));
}

} // namespace sarvik::client::core
