/*
 * Defines the JSON form of the theme of an XLSX export: the product name, the background color and
 * the publisher.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/XlsxExportTheme.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto xlsxExportThemeFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, productName_), SARVIK_JSON_FIELD(r, backgroundColor_),
                     SARVIK_JSON_FIELD(r, publisher_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::XlsxExportTheme, xlsxExportThemeFields)
