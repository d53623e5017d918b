/*
 * Defines the JSON form of an automated report task, which consists of its name and its
 * description and nothing else.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/AutomatedReportTask.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto automatedReportTaskFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, name_), SARVIK_JSON_FIELD(r, description_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::AutomatedReportTask, automatedReportTaskFields)
