/*
 * Constructs the multicard page's signal object, giving the parent to IPageBaseMeta.
 */
#include "sarvik/common/ui/details/IMultiCardPageMeta.h"

namespace sarvik::common::details {

IMultiCardPageMeta::IMultiCardPageMeta(QObject* parent) : IPageBaseMeta(parent) {}

IMultiCardPageMeta::~IMultiCardPageMeta() = default;

} // namespace sarvik::common::details
