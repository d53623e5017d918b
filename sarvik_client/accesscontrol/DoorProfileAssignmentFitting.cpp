#include "accesscontrol/DoorProfileAssignmentFitting.h"

#include "entitymanager/EntityManager.h"
#include "helpers/doorhelper.h"

#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"

#include <stdexcept>

namespace sarvik::client {

namespace {

using Relation = std::shared_ptr<db::DoorProfileDoorRelation>;
using Profile = std::shared_ptr<db::DoorProfile>;

Relation period(const QDateTime& from, const QDateTime& to)
{
    return std::make_shared<db::DoorProfileDoorRelation>(from, to);
}

// One earlier assignment (Q, R) and what becomes of it.
class Fitting
{
public:
    Fitting(const std::shared_ptr<db::Door>& door, const Profile& profile, const QDateTime& from,
            const std::optional<QDateTime>& to)
        : door(door), profile(profile), from(from), to(to)
    {
    }

    // True when the assignment now covers the new interval itself.
    bool fit(const Profile& q, const Relation& r) const
    {
        const QDateTime vf = r->getValidFrom();
        const QDateTime vt = r->getValidTo();
        const bool same = q == profile;
        if (!to)
            return fitUnlimited(q, r, vf, vt, same);
        return vt.isNull() ? fitOpenEnded(q, r, vf, same) : fitBounded(q, r, vf, vt, same);
    }

private:
    bool fitUnlimited(const Profile& q, const Relation& r, const QDateTime& vf, const QDateTime& vt, bool same) const
    {
        if (!vt.isNull() && vt < from)
            return false;
        if (vf >= from) {
            door->removeDoorProfile(q, r);
            return false;
        }
        if (vt.isNull()) {
            if (same)
                return true;
            replace(q, r, vf, beforeStart());
            return false;
        }
        replace(q, r, vf, same ? QDateTime() : beforeStart());
        return same;
    }

    // The earlier assignment has no end. Its first second may be T itself: it
    // then starts a second later.
    bool fitOpenEnded(const Profile& q, const Relation& r, const QDateTime& vf, bool same) const
    {
        if (from <= vf && vf <= *to) {
            replace(q, r, same ? from : afterEnd(), QDateTime());
            return same;
        }
        if (vf < from) {
            if (same)
                return true;
            replace(q, r, vf, beforeStart());
            door->addDoorProfile(q, period(afterEnd(), QDateTime()));
        }
        return false;
    }

    // Its last second may be F itself, or its first T: cut back or moved by a second.
    bool fitBounded(const Profile& q, const Relation& r, const QDateTime& vf, const QDateTime& vt, bool same) const
    {
        if (from <= vf && vt <= *to) {
            door->removeDoorProfile(q, r);
            return false;
        }
        if (vf < from && from <= vt && vt <= *to) {
            replace(q, r, vf, same ? *to : beforeStart());
            return same;
        }
        if (from <= vf && vf <= *to && *to < vt) {
            replace(q, r, same ? from : afterEnd(), vt);
            return same;
        }
        if (vf < from && *to < vt) {
            if (same)
                return true;
            replace(q, r, vf, beforeStart());
            door->addDoorProfile(q, period(afterEnd(), vt));
        }
        return false;
    }

    void replace(const Profile& q, const Relation& r, const QDateTime& vf, const QDateTime& vt) const
    {
        door->replaceDoorProfile(q, q, r, period(vf, vt));
    }

    QDateTime beforeStart() const { return from.addSecs(-1); }
    QDateTime afterEnd() const { return to->addSecs(1); }

    std::shared_ptr<db::Door> door;
    Profile profile;
    QDateTime from;
    std::optional<QDateTime> to;
};

} // namespace

void fitDoorProfileAssignment(const std::shared_ptr<EntityManager>& manager, const std::shared_ptr<db::Door>& door,
                              const std::shared_ptr<db::DoorProfile>& profile, const QDateTime& from,
                              const std::optional<QDateTime>& to)
{
    Q_ASSERT(door && profile && from.isValid());
    Q_ASSERT(!to || from <= *to);
    const Fitting fitting(door, profile, from, to);
    bool merged = false;
    // Taken once: the rules change the door's list as they go.
    for (const auto& [q, r] : door->getDoorProfiles<1>(common::EntityQueryMethod::Current))
        merged = fitting.fit(q, r) || merged;
    if (!merged)
        door->addDoorProfile(profile, period(from, to.value_or(QDateTime())));
    try {
        if (const auto current = doorhelper::getCurrentDoorProfile(manager, door, true))
            door->setLastSetDoorProfile(current->getNumber());
    } catch (const std::runtime_error&) {
        // No built-in controlled profile to stand for a door without one: the number stays.
    }
}

} // namespace sarvik::client
