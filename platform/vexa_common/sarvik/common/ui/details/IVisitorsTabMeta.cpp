/*
 * Hands the parent to ITabBaseMeta, whose save, revert and announcement signals it inherits.
 */
#include "sarvik/common/ui/details/IVisitorsTabMeta.h"

namespace sarvik::common::details {

IVisitorsTabMeta::IVisitorsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IVisitorsTabMeta::~IVisitorsTabMeta() = default;

} // namespace sarvik::common::details
