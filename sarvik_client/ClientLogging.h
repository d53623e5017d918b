#pragma once

#include <QLoggingCategory>

// porvane_client_lib's (the program's) one log category, "sarvik.client".
Q_DECLARE_LOGGING_CATEGORY(lcSarvikClient)
