#pragma once

#include <QLoggingCategory>
#include <QString>

// vexa_backend's one log category, "vexa.backend".
Q_DECLARE_LOGGING_CATEGORY(lcVexaBackend)

namespace sarvik::backend {

// "1 event", "3 events": the log reads in English whatever the program's language.
QString counted(qsizetype count, const char* one, const char* many);

} // namespace sarvik::backend
