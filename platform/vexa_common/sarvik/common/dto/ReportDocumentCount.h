#pragma once

#include <QMetaType>

namespace sarvik::common {

// How report output is split into documents.
enum class ReportDocumentCount : int {
    Multiple = 0,
    SingleTabbed = 1,
    SingleMerged = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportDocumentCount)
