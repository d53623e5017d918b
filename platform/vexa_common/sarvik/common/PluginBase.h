#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/IPluginInfo.h"

#include <QObject>

namespace sarvik::common {

// The root object of every plug-in. The plug-in interfaces it answers (client
// or service plug-in) are found with qobject_cast on it.
class VEXA_COMMON_EXPORT PluginBase : public QObject, public IPluginInfo
{
    Q_OBJECT

public:
    explicit PluginBase(QObject* parent = nullptr);
    ~PluginBase() override;
};

} // namespace sarvik::common
