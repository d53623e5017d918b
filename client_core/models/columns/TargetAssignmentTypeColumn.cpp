#include "models/columns/TargetAssignmentTypeColumn.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"
#include "sarvik/db/WorktimeShift.h"

#include <QIcon>
#include <QStringList>

#include <algorithm>

namespace sarvik::client::core {

namespace {

QString localizedShiftName(const std::shared_ptr<db::WorktimeShift>& shift)
{
    return common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile"), {});
}

} // namespace

TargetAssignmentTypeColumn::TargetAssignmentTypeColumn(const QString& header,
                                                       std::shared_ptr<EntityManager> entityManager,
                                                       const NewEntries& newEntries, const Deletions& deletions,
                                                       QObject* parent)
    : EntityModelColumn(header, parent), newEntries(newEntries), deletions(deletions),
      entityManager(std::move(entityManager))
{
}

QVariant TargetAssignmentTypeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto entry = std::dynamic_pointer_cast<db::UserCalendarEntryAbstract>(entity);
    if (!entry || (role != Qt::DisplayRole && role != Qt::DecorationRole))
        return {};

    const auto calendar = entry->getUserCalendar();
    const auto user = calendar ? calendar->getUser(common::EntityQueryMethod::Current) : nullptr;
    const QMap<db::EntityType, int> planned =
        user ? newEntries.value(user).value(entry->getDate()) : QMap<db::EntityType, int>();

    std::shared_ptr<db::DayOffType> dayOffType;
    if (planned.contains(db::EntityType::CalendarDayOffEntry))
        dayOffType = std::dynamic_pointer_cast<db::DayOffType>(
            findById(db::EntityType::DayOffType, planned.value(db::EntityType::CalendarDayOffEntry)));
    const auto shift = planned.contains(db::EntityType::CalendarShiftEntry)
        ? findShift(planned.value(db::EntityType::CalendarShiftEntry))
        : nullptr;
    const auto extraShift = planned.contains(db::EntityType::CalendarExtraWorkDayEntry)
        ? findShift(planned.value(db::EntityType::CalendarExtraWorkDayEntry))
        : nullptr;
    const bool deleted = isDeleted(entity);

    if (role == Qt::DecorationRole) {
        if (!dayOffType || deleted)
            return {};
        return QIcon(QStringLiteral(":/images/calendar_icons/%1.png").arg(dayOffType->getIcon()));
    }
    if (deleted)
        return tr("Delete");
    QStringList parts;
    if (dayOffType)
        parts << common::Localizer::localize(dayOffType->getName(), QStringLiteral("Calendar"), {});
    if (shift)
        parts << localizedShiftName(shift);
    if (extraShift)
        parts << QStringLiteral("%1 %2").arg(tr("Extra"), localizedShiftName(extraShift));
    if (planned.contains(db::EntityType::CalendarRestDayEntry))
        parts << tr("Restday");
    if (planned.contains(db::EntityType::CalendarWorkDayEntry))
        parts << tr("Workday");
    return parts.isEmpty() ? QString(QLatin1String("")) : parts.join(QStringLiteral(", "));
}

bool TargetAssignmentTypeColumn::isSortable() const
{
    return false;
}

std::shared_ptr<db::Entity> TargetAssignmentTypeColumn::findById(db::EntityType type, int id) const
{
    if (!entityManager)
        return nullptr;
    // Looked up by predicate like any other query; should several match, the
    // first one is shown rather than failing the cell.
    const common::Predicate byId(common::Predicate::Equal, db::Entity::Id, id);
    return entityManager->getMany(type, byId, common::EntityQueryMethod::Current).value(0);
}

std::shared_ptr<db::WorktimeShift> TargetAssignmentTypeColumn::findShift(int id) const
{
    return std::dynamic_pointer_cast<db::WorktimeShift>(findById(db::EntityType::WorktimeShift, id));
}

bool TargetAssignmentTypeColumn::isDeleted(const std::shared_ptr<db::Entity>& entry) const
{
    return std::any_of(deletions.begin(), deletions.end(),
                       [&entry](const auto& deletion) { return deletion.get() == entry.get(); });
}

} // namespace sarvik::client::core
