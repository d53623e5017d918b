#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/IMonitoringWidget.h"

#include <QDateTime>

class QLayout;
class QWidget;

namespace qorb::common {
struct WaitOnExitEnabled;
template <typename Tag>
class TaggedTaskManager;
} // namespace qorb::common

namespace sarvik::client::core {
class IAuthContext;
}

namespace sarvik::client::monitoringhelper {

// Whether the operator may see an embedded monitoring list: its data and events are served to the readers of the
// monitoring page or of the card list only. A screen without it leaves the list out.
PORVANE_CLIENT_CORE_EXPORT bool mayListEvents(const core::IAuthContext& auth);

// A monitoring list of the given subjects embedded in a datasheet or dialog:
// made through the UI factory for the owner, passive once it has loaded, laid
// into the layout and initialised. Null where no monitoring list is bound.
PORVANE_CLIENT_CORE_EXPORT common::IMonitoringWidget*
embedPassiveList(qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent,
                 QLayout* into, const common::IMonitoringWidget::IDParameters& ids, int count,
                 const QDateTime& since = QDateTime());

} // namespace sarvik::client::monitoringhelper
