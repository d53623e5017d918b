#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

namespace sarvik::client {

// Names a plug-in's manual and opens it in the desktop's PDF viewer.
class PORVANE_CLIENT_CORE_EXPORT PluginManualWidget : public QWidget
{
    Q_OBJECT

public:
    PluginManualWidget(const QString& pluginName, const QString& manualPath, QWidget* parent = nullptr);
};

} // namespace sarvik::client
