/*
 * Copies the connection fields of a DatabaseNode one by one into a new DatabaseConnectionData;
 * extra_, time_ and flag_ are not copied and keep their defaults.
 */
#include "sarvik/common/DatabaseConnectionData.h"

#include "sarvik/common/dto/DatabaseNode.h"

namespace sarvik::common {

DatabaseConnectionData DatabaseConnectionData::fromNode(const DatabaseNode& node)
{
    DatabaseConnectionData data;
    data.type_ = node.type_;
    data.path_ = node.path_;
    data.port_ = node.port_;
    data.username_ = node.username_;
    data.password_ = node.password_;
    data.databaseName_ = node.databaseName_;
    return data;
}

} // namespace sarvik::common
