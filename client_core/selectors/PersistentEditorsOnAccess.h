#pragma once

#include "porvane_client_core_export.h"

class QAbstractItemView;

namespace sarvik::client::core {

class EntityModel;

// Row controls exist only in persistent editors: open one on column 0 of
// every row the view paints, once the painting is over. The link ends with
// the view; a row, view or model gone by then is skipped.
PORVANE_CLIENT_CORE_EXPORT void openEditorsOnAccess(QAbstractItemView* view, EntityModel* model);

} // namespace sarvik::client::core
