#include "models/columns/UserDisplayNameColumn.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

UserDisplayNameColumn::UserDisplayNameColumn(QObject* parent) : DefaultColumn(tr("User"), WithToolTip, parent) {}

UserDisplayNameColumn::~UserDisplayNameColumn() = default;

QVariant UserDisplayNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (!user || role != Qt::ToolTipRole)
        return DefaultColumn::data(entity, role);
    const QString name = common::Localizer::localize(user->getDisplayName(), QStringLiteral("Display name"));
    return user->getHistoricValidTo().isValid() ? tr("[Deleted] %1").arg(name) : name;
}

} // namespace sarvik::client::core
