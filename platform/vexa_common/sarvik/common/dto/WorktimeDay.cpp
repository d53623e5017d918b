/*
 * Splits a bit set of day problems into single values and fetches the profile and the shift a day
 * record names by id. Both lookups share one template, which takes the entity type to ask for from
 * the class itself.
 */
#include "sarvik/common/dto/WorktimeDay.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

namespace sarvik::common::worktimeday {

namespace {

template <typename T>
std::shared_ptr<T> entityOf(const std::shared_ptr<IEntityService>& service, int id)
{
    if (!service || id <= 0)
        return nullptr;
    return std::dynamic_pointer_cast<T>(service->getById(T::type, id, EntityQueryMethod::All));
}

} // namespace

QList<db::WorktimeProblems> problemList(db::WorktimeProblems problems)
{
    QList<db::WorktimeProblems> list;
    const auto bits = static_cast<unsigned>(problems);
    // A shift past the top bit makes bit 0 and ends the loop; a set of 5 gives 1, then 4.
    for (unsigned bit = 1; bit != 0 && bit <= bits; bit <<= 1) {
        if (bits & bit)
            list << static_cast<db::WorktimeProblems>(bit);
    }
    return list;
}

std::shared_ptr<db::WorktimeProfile> profile(const std::shared_ptr<IEntityService>& service, int id)
{
    return entityOf<db::WorktimeProfile>(service, id);
}

std::shared_ptr<db::WorktimeShift> shift(const std::shared_ptr<IEntityService>& service, int id)
{
    return entityOf<db::WorktimeShift>(service, id);
}

} // namespace sarvik::common::worktimeday
