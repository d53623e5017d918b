#pragma once

#include "sarvik/common/IBackendPluginLoader.h"

namespace sarvik::backend {

// The in-process backend has no plug-ins: loading and initialising do nothing.
class InProcessPluginLoader : public common::IBackendPluginLoader
{
public:
    void loadPlugins() override;
    void initializePlugins() override;
};

} // namespace sarvik::backend
