/*
 * Decides which granted passages are picked for a bag check and keeps the checks still open, at
 * most one for each reader. A decision goes through judge, which may change its outcome and start
 * a check. An open check ends by an input, by its timeout or by clear, and until then its relays
 * count as held.
 */
#include "sarvik/backend/BagcheckStates.h"

#include "sarvik/db/BagcheckConfigControl.h"
#include "sarvik/db/BagcheckConfigMode.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace sarvik::backend {

using Outcome = AccessDecider::Outcome;

namespace {

// Reads the first four digest bytes as one big-endian number: 00 00 01 02 gives 258. The seed
// depends on the serial alone, so a serial gets the same one in every run.
quint32 seedOf(const QString& serial)
{
    const QByteArray digest = QCryptographicHash::hash(serial.toUtf8(), QCryptographicHash::Sha256);
    return qFromBigEndian<quint32>(digest.constData());
}

} // namespace

BagcheckStates::BagcheckStates(const QString& serial) : _random(seedOf(serial)) {}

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
    // Exceptions come before the rules, so an excepted user is not picked even as a member of a
    // rule at 1000.
    if (location.exceptions.contains(user))
        return false;
    int permille = location.defaultPermille;
    for (const auto& rule : location.rules) {
        if (rule.members.contains(user)) {
            permille = rule.permille;
            break;
        }
    }
    if (permille <= 0)
        return false;
    // The draw lies between 0 and 999, so a share of 250 picks on 0 to 249, a quarter of the
    // passages. Shares of 0 or 1000 are settled without using up a draw.
    return permille >= 1000 || int(_random.bounded(1000u)) < permille;
}

std::optional<BagcheckStates::Check> BagcheckStates::judge(const ControllerConfiguration& held,
                                                           AccessDecider::Decision& decision, int reader)
{
    if (!decision.granted())
        return std::nullopt;
    const auto open = _open.constFind(reader);
    // A blocking check turns the next grant at its reader away before any draw is made; a
    // non-blocking one lets it go on to be judged.
    if (open != _open.constEnd() && open->blocking) {
        decision.outcome = Outcome::BagcheckInProgress;
        return std::nullopt;
    }
    const auto* location = locationOf(held, reader);
    if (!location || !decision.userId || !picks(*location, *decision.userId))
        return std::nullopt;
    const bool inspection = location->mode == int(db::BagcheckConfigMode::OtherInspection);
    decision.outcome = inspection ? Outcome::BagcheckWaiting : Outcome::GrantedBagcheck;
    const Check check{
        ++_lastCheck,          reader,
        decision.doorId,       decision.userId,
        location->alertRelays, location->releaseInput,
        location->failInput,   !inspection && location->control == int(db::BagcheckConfigControl::Blocking),
        location->timeoutMs};
    // A check that no input and no timeout could end is not kept, as it would hold its relays
    // until clear. Inserting replaces a non-blocking check still open at this reader.
    if (check.releaseInput || check.failInput || check.timeoutMs > 0)
        _open.insert(reader, check);
    return check;
}

QList<std::pair<BagcheckStates::Check, BagcheckStates::End>> BagcheckStates::inputActivated(int input)
{
    QList<std::pair<Check, End>> ended;
    for (auto it = _open.begin(); it != _open.end();) {
        if (it->releaseInput == input || it->failInput == input) {
            // When one input serves as both release and fail input, the release wins.
            ended << std::pair(*it, it->releaseInput == input ? End::Released : End::Failed);
            it = _open.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

std::optional<BagcheckStates::Check> BagcheckStates::timedOut(int reader, quint64 id)
{
    const auto open = _open.find(reader);
    // The id tells a late timeout from the current check: if check 7 was replaced by check 8 at
    // the reader, the timeout of 7 ends nothing.
    if (open == _open.end() || open->id != id)
        return std::nullopt;
    const Check check = *open;
    _open.erase(open);
    return check;
}

int BagcheckStates::heldRelays() const
{
    int relays = 0;
    // Relays are bit masks: checks holding 1 and 5 give 5, and bit 1 stays held until both have
    // ended.
    for (const Check& check : _open)
        relays |= check.relays;
    return relays;
}

void BagcheckStates::clear()
{
    // The check counter runs on, so a timeout from before the clearing cannot match a later check.
    _open.clear();
}

} // namespace sarvik::backend
