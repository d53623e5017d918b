/*
 * Defines the backend's log category and the helper that words counts for its messages.
 */
#include "sarvik/backend/BackendLogging.h"

Q_LOGGING_CATEGORY(lcVexaBackend, "vexa.backend")

namespace sarvik::backend {

QString counted(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace sarvik::backend
