/*
 * Compares recording sets by content: two null pointers match, one null pointer matches nothing
 * else.
 */
#include "sarvik/db/EventQuery.h"

#include "sarvik/db/RecordingInfoArray.h"

namespace sarvik::db {

bool sameRecordings(const std::shared_ptr<RecordingInfoArray>& a, const std::shared_ptr<RecordingInfoArray>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace sarvik::db
