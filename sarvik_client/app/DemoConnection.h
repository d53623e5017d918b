#pragma once

#include <QString>

namespace sarvik::client {

// The program's --demo: the SQLite database <data folder>/demo/demo.db3,
// opened as the connection "Demo" for this run only; the saved choice stays
// for the next start. The backend fills it once with the
// demo installation, marks it demo and plays its traffic; an ordinary
// database never gets any.
class DemoConnection
{
public:
    static QString databasePath();
    static void choose();
};

} // namespace sarvik::client
