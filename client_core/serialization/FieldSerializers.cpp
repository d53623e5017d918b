/*
 * Drives a record's field serializers through four stages. Writing walks the whole list once per
 * stage, so members come out in list order. Reading lets the document's member names pick the
 * field to transfer, with a moving hint to shorten the lookup, and runs the other stages around
 * that loop.
 */
#include "serialization/FieldSerializers.h"

#include <cstring>
#include <stdexcept>

namespace sarvik::client::core::serialization {

namespace {

constexpr Stage kAfterTransfer[] = {Stage::Resolve, Stage::Finish};

// Members usually come in list order: look from the one after the last match.
std::size_t findField(const FieldList<JsonInputArchive>& fields, const char* name, std::size_t hint)
{
    // With three fields and hint 2 the order tried is 2, 0, 1. A hint equal to the count wraps to
    // 0, and an empty list never reaches the modulo.
    const std::size_t count = fields.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t index = (hint + n) % count;
        if (std::strcmp(fields[index].first, name) == 0)
            return index;
    }
    return count;
}

} // namespace

void saveFields(JsonOutputArchive& ar, const FieldList<JsonOutputArchive>& fields)
{
    for (const Stage stage : {Stage::Prepare, Stage::Transfer, Stage::Resolve, Stage::Finish}) {
        for (const auto& [key, serializer] : fields)
            serializer(ar, key, stage);
    }
}

void loadFields(JsonInputArchive& ar, const FieldList<JsonInputArchive>& fields)
{
    // Must come before any member is read: this stage empties optionals and would wipe values
    // already loaded.
    for (const auto& [key, serializer] : fields)
        serializer(ar, key, Stage::Prepare);
    std::size_t hint = 0;
    while (const char* name = ar.getNodeName()) {
        const std::size_t index = findField(fields, name, hint);
        if (index == fields.size()) {
            JsonValueSupport::skipValue(ar);
            continue;
        }
        fields[index].second(ar, name, Stage::Transfer);
        // A field that reads nothing would keep this loop on one member.
        if (ar.getNodeName() == name)
            throw std::logic_error(std::string("JSON member not consumed by its field: ") + name);
        hint = index + 1;
    }
    for (const Stage stage : kAfterTransfer) {
        for (const auto& [key, serializer] : fields)
            serializer(ar, key, stage);
    }
}

} // namespace sarvik::client::core::serialization
