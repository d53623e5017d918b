/*
 * Constructs the database page's signal object on the page base, adding no signals.
 */
#include "sarvik/common/ui/details/IDatabasePageMeta.h"

namespace sarvik::common::details {

IDatabasePageMeta::IDatabasePageMeta(QObject* parent) : IPageBaseMeta(parent) {}

IDatabasePageMeta::~IDatabasePageMeta() = default;

} // namespace sarvik::common::details
