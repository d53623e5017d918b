/*
 * Constructs the map configuration dialog's signal object, leaving the parent link to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IMapConfigurationDialogMeta.h"

namespace sarvik::common::details {

IMapConfigurationDialogMeta::IMapConfigurationDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IMapConfigurationDialogMeta::~IMapConfigurationDialogMeta() = default;

} // namespace sarvik::common::details
