#pragma once

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// What the corrections of a user-day make of its figures, by kind (minutes):
//
// | Kind             | Rule                                                                          |
// |------------------|-------------------------------------------------------------------------------|
// | Worktime         | added to the worked time                                                      |
// | Balance          | added to the balance                                                          |
// | Overtime         | its minutes added to the overtime; the minutes it took from the balance       |
// |                  | (converted) taken off the balance                                             |
// | Accept worktime  | "not accepted": the time inside is not worked; accepted: no unauthorized rest |
// |                  | day work, and accepted as an overtime type (without a schedule) the worked    |
// |                  | time beyond the expected is overtime                                          |
// | Absence          | enforced: absent, the time inside is not worked; threshold bypassed: neither  |
// |                  | absent nor below the absence threshold                                        |
// | Balance          | a positive balance of the day grows by its overtime type's allowance percent; |
// | multiplier       | without a type it stays                                                       |
// | Random checking  | no failed random check                                                        |
// | dismissed        |                                                                               |
// The last correction of a kind that carries a choice (acceptance, absence,
// multiplier) holds.
class WorktimeCorrectionRules
{
public:
    struct Sums
    {
        int worktime = 0;
        int balance = 0;
        int overtime = 0;
        int converted = 0;
        std::optional<int> accepted; // the acceptance value
        std::optional<int> absence; // 1 enforced, 2 threshold bypassed
        std::optional<int> multiplier; // percent added to a positive balance
        bool checkDismissed = false;
    };
    // The day's own figures before corrections.
    struct Base
    {
        int inside = 0; // time inside less fixed breaks
        int expected = 0;
        int dayOffCredit = 0;
        std::optional<int> scheduled; // overtime minutes scheduled
        bool restDay = false;
    };
    struct Figures
    {
        int worked = 0;
        int overtime = 0;
        int balance = 0;
        int problemsAdded = 0;
        int problemsCleared = 0;
    };

    WorktimeCorrectionRules(StoreEntityService& store, const QList<int>& userIds, const QDate& first,
                            const QDate& last);

    const Sums& of(int userId, const QDate& date) const;
    static Figures figures(const Base& base, const Sums& sums);

private:
    QHash<int, QHash<QDate, Sums>> _sums; // by user and day
};

} // namespace sarvik::backend
