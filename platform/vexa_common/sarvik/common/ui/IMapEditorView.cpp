/*
 * Defines the map tab's destructor, which leaves the map widget to implementers.
 */
#include "sarvik/common/ui/IMapEditorView.h"

namespace sarvik::common {

IMapEditorView::~IMapEditorView() = default;

} // namespace sarvik::common
