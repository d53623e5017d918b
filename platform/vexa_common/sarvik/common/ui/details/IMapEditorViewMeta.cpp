/*
 * Constructs a map tab's signal object; the signal bodies come from Qt's moc.
 */
#include "sarvik/common/ui/details/IMapEditorViewMeta.h"

namespace sarvik::common::details {

IMapEditorViewMeta::IMapEditorViewMeta(QObject* parent) : ITabBaseMeta(parent) {}

IMapEditorViewMeta::~IMapEditorViewMeta() = default;

} // namespace sarvik::common::details
