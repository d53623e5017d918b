/*
 * Provides value rows for three views of people: their last location, the visitors and the
 * possible escorts. All fields are optional and each row compares through its own tied(), so a
 * field left out of that tuple would not count in equality. The visitor and escort rows also offer
 * QVariant getters built on projectionValue, whereas the location row is read through its members
 * alone. Location and visitors each have an ordering enum; escorts have none.
 */
#pragma once

#include "sarvik/db/ProjectionValue.h"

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
        // Three states: absent, false and true. Absent doesn't equal false, so a row that lacks
        // the flag differs from one that has it switched off.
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
        // The enum values in this row are kept as ints; a stored 0 is a real value and differs
        // from an absent role.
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
        // Text here, but a number in the visitors row. As text "0012" and "12" differ, while both
        // convert to the number 12, so the two fields need a conversion before they can be
        // compared.
        std::optional<QString> cardNumber;

        // Refers to the row's members instead of copying them, so the tuple must not outlive the
        // row. The listing order affects only which difference is found first, not the result of
        // the comparison.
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
    // Implicit numbering from 0, two per column: location_updated_Ascending is 12 and
    // location_updated_Descending 13. New columns belong at the end if the existing numbers are to
    // stay as they are.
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
    // One visitor of the visitors tab, with the card it holds now.
    struct getProjectionForVisitorsRow
    {
        std::optional<int> userId;
        std::optional<bool> isAnonymous;
        std::optional<bool> isActive;
        std::optional<int> guestTypeId;
        std::optional<int> cardId;
        std::optional<QString> displayName;
        std::optional<QString> company;
        std::optional<QDateTime> validFrom;
        std::optional<QDateTime> validTo;
        // An unsigned 64-bit number, so values beyond the range of int fit. Read the getter's
        // QVariant with toULongLong(), since toInt() can't hold the larger ones.
        std::optional<qulonglong> cardNumber;
        std::optional<QString> escortName;
        std::optional<QString> licensePlate; // of the visitor's vehicle
        std::optional<QString> cardIssuer; // who issued the held card

        // The getters answer an invalid QVariant for an absent field and a valid one otherwise,
        // even for 0, false or an empty string. Check isValid() where that difference matters, as
        // toInt() and toBool() hide it.
        QVariant getUserId() const { return projectionValue(userId); }
        QVariant getIsAnonymous() const { return projectionValue(isAnonymous); }
        QVariant getIsActive() const { return projectionValue(isActive); }
        QVariant getGuestTypeId() const { return projectionValue(guestTypeId); }
        QVariant getCardId() const { return projectionValue(cardId); }
        QVariant getDisplayName() const { return projectionValue(displayName); }
        QVariant getCompany() const { return projectionValue(company); }
        QVariant getValidFrom() const { return projectionValue(validFrom); }
        QVariant getValidTo() const { return projectionValue(validTo); }
        QVariant getCardNumber() const { return projectionValue(cardNumber); }
        QVariant getEscortName() const { return projectionValue(escortName); }
        QVariant getLicensePlate() const { return projectionValue(licensePlate); }
        QVariant getCardIssuer() const { return projectionValue(cardIssuer); }

        // Covers all the fields, so a visitor whose held card, validity or escort changes no
        // longer equals the earlier row.
        auto tied() const
        {
            return std::tie(userId, isAnonymous, isActive, guestTypeId, cardId, displayName, company, validFrom,
                            validTo, cardNumber, escortName, licensePlate, cardIssuer);
        }
        bool operator==(const getProjectionForVisitorsRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForVisitorsRow& other) const { return !(*this == other); }
    };
    // The explicit numbers fix each key whatever the line order: 2 sorts by display name upwards,
    // 3 downwards. Keys need not match a row field by name; user_cards_formattedNumberData, for
    // instance, has no such field in the row.
    enum class getProjectionForVisitorsOrdering : int {
        user_userId_Ascending = 0,
        user_userId_Descending = 1,
        user_displayName_Ascending = 2,
        user_displayName_Descending = 3,
        user_company_name_Ascending = 4,
        user_company_name_Descending = 5,
        user_validFrom_Ascending = 6,
        user_validFrom_Descending = 7,
        user_validTo_Ascending = 8,
        user_validTo_Descending = 9,
        user_isActive_Ascending = 10,
        user_isActive_Descending = 11,
        user_cards_formattedNumberData_Ascending = 12,
        user_cards_formattedNumberData_Descending = 13,
        user_truck_licensePlate_Ascending = 14,
        user_truck_licensePlate_Descending = 15,
        user_cards_issuerAdmin_fullName_Ascending = 16,
        user_cards_issuerAdmin_fullName_Descending = 17,
    };
    // One user who may escort visitors.
    struct getProjectionForEscortsRow
    {
        std::optional<int> userId;
        std::optional<QString> displayName;

        QVariant getUserId() const { return projectionValue(userId); }
        QVariant getDisplayName() const { return projectionValue(displayName); }

        // The id takes part along with the name, so two escorts who share a display name remain
        // different rows.
        auto tied() const { return std::tie(userId, displayName); }
        bool operator==(const getProjectionForEscortsRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForEscortsRow& other) const { return !(*this == other); }
    };
};

} // namespace sarvik::db
