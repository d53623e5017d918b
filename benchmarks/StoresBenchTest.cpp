/*
 * Passes the stored rounds' verdict to QtTest: false fails the test.
 */
#include "StoresBenchTest.h"

namespace bench {

void StoresBenchTest::measureStores()
{
    QVERIFY(rounds());
}

} // namespace bench
