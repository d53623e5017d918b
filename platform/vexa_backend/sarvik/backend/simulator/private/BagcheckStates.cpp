/*
 * Decides which granted passages get a bag check and keeps the checks that something can still
 * end. judge() opens a check and rewrites the decision; inputActivated() and timedOut() close it
 * and hand it back, so that each check ends once. The open list is also what blocks a reader and
 * what holds relays on.
 */
#include "sarvik/backend/simulator/private/BagcheckStates.h"

#include "sarvik/db/BagcheckConfigControl.h"
#include "sarvik/db/BagcheckConfigMode.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace sarvik::backend {

using Outcome = AccessDecider::Outcome;

namespace {

quint32 seedOf(const QString& serial)
{
    // The first four digest bytes, read big-endian, give the same seed for a serial on any host.
    const QByteArray digest = QCryptographicHash::hash(serial.toUtf8(), QCryptographicHash::Sha256);
    return qFromBigEndian<quint32>(digest.constData());
}

} // namespace

BagcheckStates::BagcheckStates(const QString& serial) : _random(seedOf(serial)) {}

// The first enabled location that lists the reader wins. The pointer leads into the configuration
// passed in, so it lasts only as long as that stays unchanged.
const ControllerConfiguration::BagcheckLocation* BagcheckStates::locationOf(const ControllerConfiguration& held,
                                                                            int reader)
{
    for (const auto& location : held.bagchecks) {
        if (location.enabled && location.readers.contains(reader))
            return &location;
    }
    return nullptr;
}

// A member of a rule goes by the first rule's share, anyone else by the default.
bool BagcheckStates::picks(const ControllerConfiguration::BagcheckLocation& location, int user)
{
    if (location.exceptions.contains(user))
        return false;
    int permille = location.defaultPermille;
    for (const auto& rule : location.rules) {
        if (rule.members.contains(user)) {
            permille = rule.permille;
            break;
        }
    }
    // Shares of 0 and 1000 are settled without a draw and so do not advance the generator. With
    // 250, draws 0 to 249 pick the user and 250 to 999 do not.
    if (permille <= 0)
        return false;
    return permille >= 1000 || int(_random.bounded(1000u)) < permille;
}

std::optional<BagcheckStates::Check> BagcheckStates::judge(const ControllerConfiguration& held,
                                                           AccessDecider::Decision& decision, int reader)
{
    if (!decision.granted())
        return std::nullopt;
    // Comes before the location's exceptions, so a blocking check refuses excepted users too.
    for (const Check& open : qAsConst(_open)) {
        if (open.reader == reader && open.blocking) {
            decision.outcome = Outcome::BagcheckInProgress;
            return std::nullopt;
        }
    }
    const auto* location = locationOf(held, reader);
    if (!location || !decision.userId || !picks(*location, *decision.userId))
        return std::nullopt;
    const bool inspection = location->mode == int(db::BagcheckConfigMode::OtherInspection);
    decision.outcome = inspection ? Outcome::BagcheckWaiting : Outcome::GrantedBagcheck;
    // An inspection never blocks the reader, whatever the location's control says.
    const Check check{
        ++_lastCheck,          reader,
        decision.doorId,       decision.userId,
        location->alertRelays, location->releaseInput,
        location->failInput,   !inspection && location->control == int(db::BagcheckConfigControl::Blocking),
        location->timeoutMs};
    // A blocking check that nothing ends would refuse its reader until clear().
    if (check.releaseInput || check.failInput || check.timeoutMs > 0)
        _open << check;
    return check;
}

QList<std::pair<BagcheckStates::Check, BagcheckStates::End>> BagcheckStates::inputActivated(int input)
{
    QList<std::pair<Check, End>> ended;
    for (const Check& check : qAsConst(_open)) {
        // When one input is both release and fail input, the check counts as released.
        if (check.releaseInput == input || check.failInput == input)
            ended << std::pair(check, check.releaseInput == input ? End::Released : End::Failed);
    }
    _open.erase(
        std::remove_if(_open.begin(), _open.end(),
                       [input](const Check& check) { return check.releaseInput == input || check.failInput == input; }),
        _open.end());
    return ended;
}

std::optional<BagcheckStates::Check> BagcheckStates::timedOut(quint64 id)
{
    // A check an input has already ended is gone from the list, so a late timer gets nothing.
    for (int i = 0; i < _open.size(); ++i) {
        if (_open.at(i).id == id)
            return _open.takeAt(i);
    }
    return std::nullopt;
}

int BagcheckStates::heldRelays() const
{
    // A relay stays on while one open check holds it: flags 1 and 3 give 3, and 1 once the second
    // check ends.
    int relays = 0;
    for (const Check& check : _open)
        relays |= check.relays;
    return relays;
}

void BagcheckStates::clear()
{
    // The check counter runs on, so a timer started before the clear cannot match a later check.
    _open.clear();
}

} // namespace sarvik::backend
