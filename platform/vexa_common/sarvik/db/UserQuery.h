#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over users: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class UserQuery
{
public:
    // One person with the place of the last registration; every field may be absent.
    struct getProjectionForPersonLocationRow
    {
        std::optional<int> userId;
        std::optional<QString> displayName;
        std::optional<QString> firstName;
        std::optional<QString> lastName;
        std::optional<QString> externalId;
        std::optional<bool> isWatched;
        std::optional<int> departmentId;
        std::optional<QString> departmentName;
        std::optional<int> accessGroupId;
        std::optional<QString> accessGroupName;
        std::optional<QString> nameSuffix;
        std::optional<int> readerId;
        std::optional<QString> readerName;
        std::optional<int> terminalId;
        std::optional<QString> terminalName;
        std::optional<int> readerRole; // a db::ReaderRole value
        std::optional<int> doorId;
        std::optional<int> zoneId;
        std::optional<QString> zoneName;
        std::optional<bool> zoneIsProtected;
        std::optional<QDateTime> updated;
        std::optional<int> effectiveLocation; // a db::UserLastLocationEffectiveLocation value
        std::optional<QString> doorName;
        std::optional<QString> companyName;
        std::optional<int> lastEventId;
        std::optional<QString> cardNumber;

        auto tied() const
        {
            return std::tie(userId, displayName, firstName, lastName, externalId, isWatched, departmentId,
                            departmentName, accessGroupId, accessGroupName, nameSuffix, readerId, readerName,
                            terminalId, terminalName, readerRole, doorId, zoneId, zoneName, zoneIsProtected, updated,
                            effectiveLocation, doorName, companyName, lastEventId, cardNumber);
        }
        bool operator==(const getProjectionForPersonLocationRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForPersonLocationRow& other) const { return !(*this == other); }
    };
    enum class getProjectionForPersonLocationOrdering : int {
        user_displayName_Ascending,
        user_displayName_Descending,
        department_name_Ascending,
        department_name_Descending,
        accessGroup_name_Ascending,
        accessGroup_name_Descending,
        location_readerName_Ascending,
        location_readerName_Descending,
        location_zoneName_Ascending,
        location_zoneName_Descending,
        location_effectiveLocation_Ascending,
        location_effectiveLocation_Descending,
        location_updated_Ascending,
        location_updated_Descending,
    };
    struct getProjectionForVisitorsRow
    {
    };
    enum class getProjectionForVisitorsOrdering : int {};
    struct getProjectionForEscortsRow
    {
    };
};

} // namespace sarvik::db
