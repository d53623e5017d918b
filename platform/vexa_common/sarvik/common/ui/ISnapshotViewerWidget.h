#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/ISnapshotViewerWidgetMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// The snapshots of an event in a window of its own. Its arguments
// "recordingIds" and "terminalRecordingIds" each hold a QMap<int, QString>
// from recording id to file name.
class VEXA_COMMON_EXPORT ISnapshotViewerWidget : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, QWidget*>;
    ~ISnapshotViewerWidget() override;
};

} // namespace sarvik::common
