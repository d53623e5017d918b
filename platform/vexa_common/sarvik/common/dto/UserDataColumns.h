#pragma once

#include <QMetaType>

namespace sarvik::common {

// The person data a worktime report can show; the associated entity id of a
// user data column holds one of these.
enum class UserDataColumns : int {
    DisplayName = 0,
    FirstName = 1,
    LastName = 2,
    JobTitle = 3,
    ValidFrom = 4,
    ValidTo = 5,
    UserId = 6,
    Gender = 7,
    Phone = 8,
    Email = 9,
    LastLogin = 10,
    InactivationDate = 11,
    BirthDay = 12,
    IsGuest = 13,
    IsActive = 14,
    IsWatched = 15,
    IsAnonymous = 16,
    IsHandicapped = 17,
    Address = 18,
    TaxNumber = 19,
    IdentityCardNumber = 20,
    EmployeeNumber = 21,
    ProfessionCategoryNumber = 22,
    Qualification = 23,
    Office = 24,
    Room = 25,
    Nationality = 26,
    Language = 27,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::UserDataColumns)
