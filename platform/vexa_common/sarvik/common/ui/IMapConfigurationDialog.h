#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IMapConfigurationDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// The dialog that names a floor map and sets its picture; without "mapId"
// in its page arguments it creates a new map.
class VEXA_COMMON_EXPORT IMapConfigurationDialog : public virtual IDialogBase
{
public:
    // What the opener passes: the page arguments and a parent widget, which
    // the dialog does not use (it is a window of its own).
    using Arguments = std::tuple<QMap<QString, QVariant>, QWidget*>;

    ~IMapConfigurationDialog() override;
};

} // namespace sarvik::common
