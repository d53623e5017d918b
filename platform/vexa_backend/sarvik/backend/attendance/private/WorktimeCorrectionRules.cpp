/*
 * Reads the current corrections of the given users once, folds them into one Sums per user and
 * day, and turns a day's own figures plus those sums into worked time, overtime, balance and
 * problem changes. The constructor does all the reading: it gathers the corrections of the period,
 * fetches the multipliers' allowances, sorts by modification time and lets note fold them in.
 * After that, of only looks up and figures only calculates, so a caller takes the sums of a day
 * from the one and passes them to the other.
 */
#include "sarvik/backend/attendance/private/WorktimeCorrectionRules.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AcceptWorkValues.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionOvertimeTypeRelation.h"
#include "sarvik/db/WorktimeProblems.h"

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using Kind = db::WorktimeCorrectionKind;
using Problem = db::WorktimeProblems;
using Correction = std::shared_ptr<db::WorktimeCorrection>;

namespace {

constexpr int AbsenceEnforced = 1;
constexpr int AbsenceThresholdBypassed = 2;

// The allowance of each multiplier correction's overtime type, by correction.
QHash<int, int> allowancesOf(StoreEntityService& store, const QList<Correction>& corrections)
{
    QList<int> ids;
    for (const auto& correction : corrections) {
        if (correction->getKind() == Kind::BalanceMultiplier)
            ids << correction->getId();
    }
    QHash<int, int> allowances;
    const auto types = store.getRelationsOf(db::WorktimeCorrectionOvertimeTypeRelation::OvertimeTypeHandle, ids,
                                            RelationQueryMethod::Current, EntityQueryMethod::Current);
    // A multiplier correction without an overtime type gets no entry here, which the constructor
    // then reads as 0 percent.
    for (auto it = types.begin(); it != types.end(); ++it) {
        if (!it.value().isEmpty())
            allowances.insert(it.key(),
                              std::static_pointer_cast<db::OvertimeType>(it.value().first().first)->getAllowance());
    }
    return allowances;
}

// Minutes add up over several corrections of a day, while acceptance, absence and multiplier are
// overwritten, so corrections must come in oldest first. The allowance matters for a multiplier
// only.
void note(WorktimeCorrectionRules::Sums& sums, const db::WorktimeCorrection& correction, int allowance)
{
    switch (correction.getKind()) {
    case Kind::Worktime:
        sums.worktime += correction.getValue();
        break;
    case Kind::Balance:
        sums.balance += correction.getValue();
        break;
    case Kind::Overtime:
        sums.overtime += correction.getValue();
        sums.converted += correction.getBalanceConverted();
        break;
    case Kind::AcceptWorktime:
        sums.accepted = correction.getValue();
        break;
    case Kind::Absence:
        sums.absence = correction.getValue();
        break;
    case Kind::BalanceMultiplier:
        sums.multiplier = allowance;
        break;
    case Kind::RandomCheckingDismissal:
        sums.checkDismissed = true;
        break;
    }
}

} // namespace

WorktimeCorrectionRules::WorktimeCorrectionRules(StoreEntityService& store, const QList<int>& userIds,
                                                 const QDate& first, const QDate& last)
{
    const auto links = store.getRelationsOf(db::UserWorktimeCorrectionsRelation::WorktimeCorrectionsHandle, userIds,
                                            RelationQueryMethod::Current, EntityQueryMethod::Current);
    QList<std::pair<int, Correction>> inPeriod; // user, correction
    QList<Correction> corrections;
    for (auto it = links.begin(); it != links.end(); ++it) {
        for (const auto& link : it.value()) {
            const auto correction = std::static_pointer_cast<db::WorktimeCorrection>(link.first);
            if (correction->getDate() >= first && correction->getDate() <= last) {
                inPeriod.append({it.key(), correction});
                corrections << correction;
            }
        }
    }
    // The latest choice holds.
    std::stable_sort(inPeriod.begin(), inPeriod.end(), [](const auto& a, const auto& b) {
        return a.second->getLastModified() < b.second->getLastModified();
    });
    const QHash<int, int> allowances = allowancesOf(store, corrections);
    for (const auto& [user, correction] : inPeriod)
        note(_sums[user][correction->getDate()], *correction, allowances.value(correction->getId()));
}

// A day without corrections gets one shared empty Sums, so the result needs no check. Otherwise
// the reference points into _sums, which only the constructor fills, and lives as long as this
// object.
const WorktimeCorrectionRules::Sums& WorktimeCorrectionRules::of(int userId, const QDate& date) const
{
    static const Sums none;
    const auto user = _sums.constFind(userId);
    if (user == _sums.constEnd())
        return none;
    const auto day = user->constFind(date);
    return day == user->constEnd() ? none : day.value();
}

WorktimeCorrectionRules::Figures WorktimeCorrectionRules::figures(const Base& base, const Sums& sums)
{
    Figures day;
    const bool notAccepted = sums.accepted == common::AcceptWorkValues::NOT_ACCEPTED;
    const bool enforcedAbsence = sums.absence == AbsenceEnforced;
    day.worked = (notAccepted || enforcedAbsence ? 0 : base.inside) + sums.worktime;
    // A schedule caps the overtime and goes before acceptance: 540 worked minutes against 480
    // expected with 30 scheduled give 30 overtime and leave 30 in the balance. Without a schedule
    // but accepted as overtime, all 60 are overtime and the balance is 0. std::clamp needs a
    // scheduled value of at least 0.
    if (base.scheduled)
        day.overtime = std::clamp(day.worked - base.expected, 0, *base.scheduled);
    else if (sums.accepted.value_or(0) > 0)
        day.overtime = std::max(0, day.worked - base.expected);
    else if (base.restDay && base.inside > 0 && (!sums.accepted || notAccepted))
        day.problemsAdded |= int(Problem::UnauthorizedRestDayWork);
    day.balance = day.worked + base.dayOffCredit + sums.balance - base.expected - day.overtime;
    // Only a surplus grows, in whole minutes: 30 at 50 percent becomes 45. This runs before the
    // converted minutes come off, so they do not reduce what the percentage is taken from.
    if (sums.multiplier && day.balance > 0)
        day.balance += day.balance * *sums.multiplier / 100;
    // Added after the balance is worked out, so overtime granted by a correction costs the balance
    // its converted minutes and no more.
    day.overtime += sums.overtime;
    day.balance -= sums.converted;
    if (enforcedAbsence)
        day.problemsAdded |= int(Problem::Absent);
    if (sums.absence == AbsenceThresholdBypassed)
        day.problemsCleared |= int(Problem::Absent) | int(Problem::AbsentThresholdNotReached);
    if (sums.checkDismissed)
        day.problemsCleared |= int(Problem::RandomCheckingFail);
    return day;
}

} // namespace sarvik::backend
