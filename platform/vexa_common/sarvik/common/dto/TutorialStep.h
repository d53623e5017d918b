#pragma once

#include <QMetaType>

namespace sarvik::common {

// Steps of the first-use tutorial; 2 is not used.
enum class TutorialStep : int {
    GlobalSettings = 0,
    ControllerConfigurations = 1,
    DoorsAndMaps = 3,
    AccessGroups = 4,
    UsersAndDepartments = 5,
    AccessZones = 6,
    TimeProfiles = 7,
    AccessPrivileges = 8,
    AccessMap = 9,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TutorialStep)
