#pragma once

#include <QList>

#include <memory>

namespace sarvik::db {
class WorktimeProfile;
class WorktimeShift;
enum class WorktimeProblems : int;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// What the calculated and the aggregated day records share beyond data.
namespace worktimeday {

// The single problems of a set, lowest bit first; none for NoProblems.
QList<db::WorktimeProblems> problemList(db::WorktimeProblems problems);

// The entity of the id, deleted or not; null for an id of 0 or below, an
// unknown id or no service.
std::shared_ptr<db::WorktimeProfile> profile(const std::shared_ptr<IEntityService>& service, int id);
std::shared_ptr<db::WorktimeShift> shift(const std::shared_ptr<IEntityService>& service, int id);

} // namespace worktimeday

} // namespace sarvik::common
