#pragma once

#include <QString>

namespace sarvik::client {

// Log-in data given on the command line: "--username", "--password" and
// "--connection".
struct AutoLoginParams
{
    QString username;
    QString password;
    QString connectionName;

    // Nothing to do without a user name and a connection name.
    bool isEmpty() const { return username.isEmpty() && connectionName.isEmpty(); }
    void clear()
    {
        username.clear();
        password.clear();
        connectionName.clear();
    }
};

} // namespace sarvik::client
