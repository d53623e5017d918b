#pragma once

namespace sarvik::db {

// Projection queries over events: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class EventQuery
{
public:
    struct getProjectionForEventListRow
    {
    };
    enum class getProjectionForEventListOrdering : int {};
    struct getProjectionForTruckEventsRow
    {
    };
    enum class getProjectionForTruckEventsOrdering : int {};
};

} // namespace sarvik::db
