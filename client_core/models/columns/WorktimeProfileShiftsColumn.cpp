/*
 * Turns the number of shifts in a worktime profile into a short text, counting them anew on each
 * display call with a predicate that leaves none out.
 */
#include "models/columns/WorktimeProfileShiftsColumn.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QCoreApplication>

namespace sarvik::client::core {

WorktimeProfileShiftsColumn::WorktimeProfileShiftsColumn(QObject* parent) : EntityModelColumn(tr("Shifts"), parent) {}

QVariant WorktimeProfileShiftsColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    if (!entity)
        return QStringLiteral("Shifts");
    const auto profile = std::dynamic_pointer_cast<db::WorktimeProfile>(entity);
    if (!profile)
        return {};
    // These texts are shared with the profile pages, hence the common context.
    const int count = profile->getShiftCount(common::ConstantPredicate::All);
    // A profile with no shifts also reads "One shift"; the number appears from two on, as in
    // "Multiple shifts (2)".
    if (count <= 1)
        return QCoreApplication::translate("QObject", "One shift");
    return QCoreApplication::translate("QObject", "Multiple shifts (%1)").arg(count);
}

} // namespace sarvik::client::core
