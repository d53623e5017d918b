#include "sarvik/common/ui/ISnapshotViewerWidget.h"

namespace sarvik::common {

ISnapshotViewerWidget::~ISnapshotViewerWidget() = default;

} // namespace sarvik::common
