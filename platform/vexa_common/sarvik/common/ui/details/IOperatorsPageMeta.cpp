/*
 * Constructs the operators page's signal object, which takes its signals from IPageBaseMeta.
 */
#include "sarvik/common/ui/details/IOperatorsPageMeta.h"

namespace sarvik::common::details {

IOperatorsPageMeta::IOperatorsPageMeta(QObject* parent) : IPageBaseMeta(parent) {}

IOperatorsPageMeta::~IOperatorsPageMeta() = default;

} // namespace sarvik::common::details
