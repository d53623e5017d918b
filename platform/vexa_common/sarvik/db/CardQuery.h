#pragma once

namespace sarvik::db {

// Projection queries over cards: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class CardQuery
{
public:
    struct getProjectionForCardListRow
    {
    };
    enum class getProjectionForCardListOrdering : int {};
    struct getProjectionForCardHistoryRow
    {
    };
};

} // namespace sarvik::db
