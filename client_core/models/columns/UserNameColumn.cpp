/*
 * Adds a richer tool tip to the default column: a user's localized display name followed by the
 * department path in brackets. Other roles and other entity types go to DefaultColumn unchanged.
 */
#include "models/columns/UserNameColumn.h"

#include "models/columns/DepartmentPath.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

UserNameColumn::UserNameColumn(QObject* parent) : DefaultColumn(tr("User"), WithToolTip, parent) {}

UserNameColumn::~UserNameColumn() = default;

QVariant UserNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (!entity)
        return {};
    // This type test also guards the unchecked cast below, which must not see another entity type.
    if (entity->getType() != db::EntityType::User || role != Qt::ToolTipRole)
        return DefaultColumn::data(entity, role);
    const auto user = std::static_pointer_cast<db::User>(entity);
    const QString name = common::Localizer::localize(user->getDisplayName(), QStringLiteral("Display name"));
    const QString path = DepartmentPath::of(user->getDepartment());
    return path.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, path);
}

} // namespace sarvik::client::core
