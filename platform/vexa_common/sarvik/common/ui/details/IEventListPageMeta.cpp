/*
 * Constructs the event list page's signal object, forwarding the parent to IPageBaseMeta.
 */
#include "sarvik/common/ui/details/IEventListPageMeta.h"

namespace sarvik::common::details {

IEventListPageMeta::IEventListPageMeta(QObject* parent) : IPageBaseMeta(parent) {}

IEventListPageMeta::~IEventListPageMeta() = default;

} // namespace sarvik::common::details
