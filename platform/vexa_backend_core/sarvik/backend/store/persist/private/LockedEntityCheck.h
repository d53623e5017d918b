#pragma once

#include "sarvik/backend/store/persist/private/PersistRun.h"

namespace sarvik::backend {

// Refuses a save that updates or removes an entity whose write lock, of the
// entity or of its whole type, another session holds: an
// APIException(ResourceNotAvailable) whose details name the holders,
// ';'-separated, as the clients' lock handler reads them. Saves with no
// caller (the backend's own work) are not checked; a read lock shares.
class LockedEntityCheck
{
public:
    explicit LockedEntityCheck(PersistRun& run) : _run(run) {}

    // Inside the save's transaction, before anything is written.
    void require() const;

private:
    PersistRun& _run;
};

} // namespace sarvik::backend
