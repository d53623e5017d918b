/*
 * Defines the JSON form of a relative balance period, a record that wraps a single member, its
 * interval.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/RelativeBalancePeriodIntervalBase.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto relativeBalancePeriodIntervalFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, interval_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::RelativeBalancePeriodIntervalBase, relativeBalancePeriodIntervalFields)
