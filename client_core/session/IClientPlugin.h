#pragma once

#include "porvane_client_core_export.h"

#include <QtPlugin>

namespace sarvik::client {

// A plug-in that extends the client: it adds hooks, pages and providers while
// it is loaded.
class PORVANE_CLIENT_CORE_EXPORT IClientPlugin
{
public:
    virtual ~IClientPlugin();

    // Withdraws what the plug-in set up itself; the loader then removes its
    // hooks and its library.
    virtual void unload() = 0;
};

} // namespace sarvik::client

#define SARVIK_CLIENT_PLUGIN_IID "hu.quessel.sarvik.IClientPlugin"
Q_DECLARE_INTERFACE(sarvik::client::IClientPlugin, SARVIK_CLIENT_PLUGIN_IID)
