#pragma once

#include "vexa_common_export.h"

#include <QtPlugin>

namespace sarvik::common {

// A plug-in that adds backend services, usually behind its own injector.
class VEXA_COMMON_EXPORT IServicePlugin
{
public:
    virtual ~IServicePlugin();

    // Withdraws what the plug-in set up; its library goes next.
    virtual void unload() = 0;
    // The plug-in's own check that its services answer.
    virtual void test() = 0;
};

} // namespace sarvik::common

#define SARVIK_SERVICE_PLUGIN_IID "hu.quessel.sarvik.IServicePlugin"
Q_DECLARE_INTERFACE(sarvik::common::IServicePlugin, SARVIK_SERVICE_PLUGIN_IID)
