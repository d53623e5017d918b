#pragma once

#include <QLoggingCategory>

// porvane_client_local's one log category, "sarvik.client.local".
Q_DECLARE_LOGGING_CATEGORY(lcSarvikLocal)
