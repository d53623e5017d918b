#include "sarvik/common/AppConfig.h"

namespace sarvik::common {

int AppConfig::ProductEdition = 0;
const QString AppConfig::VersionNumber = QStringLiteral(VEXA_VERSION_NUMBER);

QString AppConfig::releaseOf(const QString& version)
{
    return version.section(QStringLiteral(" - "), 0, 0);
}

QString AppConfig::getProductEditionString()
{
    // One edition exists; an unknown value still names the product.
    return QStringLiteral("Vexa");
}

} // namespace sarvik::common
