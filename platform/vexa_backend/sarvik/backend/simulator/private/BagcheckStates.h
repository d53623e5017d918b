#pragma once

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>
#include <utility>

namespace sarvik::backend {

// The bag checks a controller runs at its readers: whom a granted passage
// picks, by the locations it received, and the checks still open. The
// picks come from a generator seeded with the controller's serial, so the
// same passages pick the same people in every run.
class BagcheckStates
{
public:
    struct Check
    {
        quint64 id = 0;
        int reader = 0;
        int doorId = 0;
        std::optional<int> userId;
        int relays = 0; // BagcheckConfigAuxAlertMode flags it holds on
        int releaseInput = 0;
        int failInput = 0;
        bool blocking = false; // the reader refuses others meanwhile
        int timeoutMs = 0; // 0: until an input ends it
    };
    enum class End { Released, Failed, TimedOut };

    explicit BagcheckStates(const QString& serial);

    // A granted decision at the reader: a picked user's becomes a grant
    // with a check (or, for an inspection, a wait for the device); at a
    // reader a check blocks, a refusal. The check begun, if any; one that
    // no input and no time would end is not kept open. Checks at one reader
    // that does not block run side by side.
    std::optional<Check> judge(const ControllerConfiguration& held, AccessDecider::Decision& decision, int reader);
    // The open checks the activated AUX input ends, and how.
    QList<std::pair<Check, End>> inputActivated(int input);
    // The check, when it is still open: its time ran out.
    std::optional<Check> timedOut(quint64 id);
    // The relays the open checks hold on.
    int heldRelays() const;
    void clear();

private:
    static const ControllerConfiguration::BagcheckLocation* locationOf(const ControllerConfiguration& held, int reader);
    bool picks(const ControllerConfiguration::BagcheckLocation& location, int user);

    QRandomGenerator _random;
    QList<Check> _open; // oldest first
    quint64 _lastCheck = 0;
};

} // namespace sarvik::backend
