#include "sarvik/common/AppConfig.h"

namespace sarvik::common {

int AppConfig::ProductEdition = 0;
const QString AppConfig::VersionNumber = QStringLiteral(VEXA_VERSION_NUMBER);

QString AppConfig::getProductEditionString()
{
    // One edition exists; an unknown value still names the product.
    return QStringLiteral("Vexa");
}

} // namespace sarvik::common
