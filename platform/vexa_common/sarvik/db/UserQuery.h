#pragma once

namespace sarvik::db {

// Projection queries over users: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class UserQuery
{
public:
    struct getProjectionForPersonLocationRow
    {
    };
    enum class getProjectionForPersonLocationOrdering : int {};
    struct getProjectionForVisitorsRow
    {
    };
    enum class getProjectionForVisitorsOrdering : int {};
    struct getProjectionForEscortsRow
    {
    };
};

} // namespace sarvik::db
