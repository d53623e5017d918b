#pragma once

#include <QMetaType>

namespace sarvik::common {

// How users are identified in report output.
enum class ReportUserIdentifier : int {
    UserID = 0,
    EmployeeNumber = 1,
    TaxNumber = 2,
    ExternalID = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportUserIdentifier)
