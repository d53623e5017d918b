/*
 * Constructs the operators tab's signal object, declaring no signals beyond those of ITabBaseMeta.
 */
#include "sarvik/common/ui/details/IOperatorsTabMeta.h"

namespace sarvik::common::details {

IOperatorsTabMeta::IOperatorsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IOperatorsTabMeta::~IOperatorsTabMeta() = default;

} // namespace sarvik::common::details
