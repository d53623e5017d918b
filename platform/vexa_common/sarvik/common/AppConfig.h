#pragma once

#include "vexa_common_export.h"

#include <QString>

namespace sarvik::common {

// Product configuration fixed when the program starts.
class VEXA_COMMON_EXPORT AppConfig
{
public:
    // Written once by main before anything else runs.
    static int ProductEdition;
    // The build's version text.
    static const QString VersionNumber;

    // The part of a version text that names the release: what comes before " - ".
    static QString releaseOf(const QString& version);

    // The product name of the configured edition, as the about texts show it.
    static QString getProductEditionString();
};

} // namespace sarvik::common
