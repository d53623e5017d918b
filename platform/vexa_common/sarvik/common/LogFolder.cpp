#include "sarvik/common/LogFolder.h"

#include <QStandardPaths>

namespace sarvik::common {

QString logFolder()
{
    // The per-user data folder itself: the application's sub-folders are
    // named here, whether or not the application object has named itself.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quessel Solutions/Vexa/logs/");
}

} // namespace sarvik::common
