/*
 * Runs the shift matcher over the report's users and turns its answers, which come by user, into a
 * map by date. The matcher has to load the users' profile assignments before it guesses, and it
 * also tells which span of passages to read. The passages of all users are read at once, ahead of
 * the loop.
 */
#include "sarvik/backend/attendance/private/WorkShiftGuesser.h"

#include "sarvik/backend/attendance/private/AttendancePassages.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/attendance/private/WorkShiftMatcher.h"
#include "sarvik/backend/attendance/WorktimeReadScope.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QSet>

namespace sarvik::backend {

namespace {

// Keeps the asked order and drops ids that are not positive, unreadable or repeated: 5, 0, 3, 5
// gives 5, 3 if both may be read.
QList<int> readableOf(StoreEntityService& store, const QList<int>& asked)
{
    const auto readable = WorktimeReadScope::readableUsers(store);
    QList<int> users;
    QSet<int> seen;
    for (const int id : asked) {
        if (id > 0 && (!readable || readable->contains(id)) && !seen.contains(id))
            users << id;
        seen << id;
    }
    return users;
}

} // namespace

WorkShiftGuesser::Guesses WorkShiftGuesser::guess(StoreEntityService& store, const common::WorktimeReportParams& params,
                                                  const std::function<bool()>& cancelled)
{
    const QDate first = params.startDate_, last = params.endDate_;
    if (!first.isValid() || !last.isValid() || last < first)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The period of the detected shifts is not valid."));
    const QList<int> users = readableOf(store, params.userIds_);
    WorkShiftMatcher matcher(store, first, last);
    matcher.loadUsers(users);
    // The span is wider than the period, as a shift's day can reach beyond it; reading the period
    // alone would lose passages of its first and last days.
    const auto [from, to] = matcher.passageSpan();
    const auto passages = AttendancePassages::read(store, users, from, to);
    Guesses guesses;
    for (const int user : users) {
        // Cancelling does not throw: the guesses of the users done so far are returned.
        if (cancelled())
            break;
        const QMap<QDate, int> days = matcher.guess(user, passages.value(user));
        // Days without a guess are not in the map, so a date appears only if at least one user has
        // a shift on it.
        for (auto it = days.begin(); it != days.end(); ++it)
            guesses[it.key()].insert(user, it.value());
    }
    qCDebug(lcVexaBackend) << "Detected shifts of" << users.size() << "users:" << guesses;
    return guesses;
}

} // namespace sarvik::backend
