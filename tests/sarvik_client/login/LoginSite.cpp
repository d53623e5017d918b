/*
 * Prepares the home folder and creates the database before starting the backend and opening the
 * site, so close stops only a started backend.
 */
#include "LoginSite.h"

#include "ProgramHarness.h"

#include "local/LocalBackendStartup.h"

using namespace sarvik;

QString LoginSite::open()
{
    ProgramHarness::prepare(home);
    const QString missing = database.create();
    if (!missing.isEmpty())
        return missing;
    ProgramHarness::startBackend();
    started = true;
    ProgramHarness::openSite(database);
    return {};
}

bool LoginSite::close()
{
    return !started || local::LocalBackendStartup::stop();
}
