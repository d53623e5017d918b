#pragma once

namespace sarvik::db {

// Projection queries over upload logs: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class UploadLogQuery
{
public:
    struct getProjectionForUploadLogRow
    {
    };
    enum class getProjectionForUploadLogOrdering : int {};
};

} // namespace sarvik::db
