#pragma once

#include "StoreTestDatabase.h"

#include <QString>
#include <QTemporaryDir>

// The log-in tests' site: a home folder of their own and the test store, the program's backend started over it.
struct LoginSite
{
    // Empty once the site is open, or why the store is not there (the cases skip). The home must be valid.
    QString open();
    // Stops the backend if it was started; false when its stop failed.
    bool close();

    QTemporaryDir home;
    StoreTestDatabase database;
    bool started = false;
};
