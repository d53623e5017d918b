/*
 * Shows a break rule's activity code as localized name and number, for display only; other roles
 * and entities that are not break rules get an empty value.
 */
#include "models/columns/BreakActivityCodeColumn.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Breaktime.h"

namespace sarvik::client::core {

BreakActivityCodeColumn::BreakActivityCodeColumn(const QString& header, QObject* parent)
    : EntityModelColumn(header, parent)
{
}

QVariant BreakActivityCodeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto breaktime = std::dynamic_pointer_cast<db::Breaktime>(entity);
    if (role != Qt::DisplayRole || !breaktime)
        return {};
    const auto code = breaktime->getActivityCode();
    // No code is a valid setting, not missing data, so it gets a text of its own.
    if (!code)
        return tr("(any not paid)");
    return QStringLiteral("%1 (%2)")
        .arg(common::Localizer::localize(code->getName(), QStringLiteral("Activity"), {}))
        .arg(code->getCode());
}

} // namespace sarvik::client::core
