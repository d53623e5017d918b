/*
 * Constructs the doors tab's signal object by forwarding the parent to ITabBaseMeta.
 */
#include "sarvik/common/ui/details/IDoorsTabMeta.h"

namespace sarvik::common::details {

IDoorsTabMeta::IDoorsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IDoorsTabMeta::~IDoorsTabMeta() = default;

} // namespace sarvik::common::details
