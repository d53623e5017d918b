/*
 * Defines the JSON form of a loaded plugin: its id, name and description, its version and build
 * number as two separate members, and its tranContext_.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/LoadedPlugin.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto loadedPluginFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, id_), SARVIK_JSON_FIELD(r, name_), SARVIK_JSON_FIELD(r, version_),
                     SARVIK_JSON_FIELD(r, buildNumber_), SARVIK_JSON_FIELD(r, description_),
                     SARVIK_JSON_FIELD(r, tranContext_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::LoadedPlugin, loadedPluginFields)
