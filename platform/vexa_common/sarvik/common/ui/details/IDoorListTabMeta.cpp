/*
 * Constructs the door list tab's signal object through the common tab base.
 */
#include "sarvik/common/ui/details/IDoorListTabMeta.h"

namespace sarvik::common::details {

IDoorListTabMeta::IDoorListTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IDoorListTabMeta::~IDoorListTabMeta() = default;

} // namespace sarvik::common::details
