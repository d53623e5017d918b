#pragma once

// A benchmark's round on PostgreSQL, printed only: two fresh databases on the
// server the tests use, when one is given.

#include "StoreTestDatabase.h"

#include <QtGlobal>

#include <cstdio>

namespace bench {

template <typename Round>
void onTwoPostgresDatabases(Round round)
{
    if (qEnvironmentVariableIsEmpty("PORVANE_TEST_PG_HOST"))
        return;
    qputenv("VEXA_TEST_STORE", "postgres");
    {
        StoreTestDatabase ours, base;
        if (!ours.create().isEmpty() || !base.create().isEmpty())
            std::printf("PostgreSQL: no test database could be made\n");
        else
            round(ours, base);
    }
    qunsetenv("VEXA_TEST_STORE");
}

} // namespace bench
