#pragma once

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/ModelDescriptors.h"

#include <array>
#include <cstddef>
#include <limits>
#include <typeinfo>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

namespace {

// Whether an entity or relation record's validity has ended, and whether an
// entity type keeps a history at all. Inline, and private to each unit that
// includes it: the store's walks over thousands of records ask it of every
// one, and a thread-local of the unit is the cheapest to reach.
class RecordHistory
{
public:
    RecordHistory() = delete;

    // An entity or relation record whose validity has ended.
    template <typename Record>
    static bool ended(const Record& record)
    {
        const db::IHistoric* historic = historicOf(record);
        return historic && historic->isHistoricEnded();
    }

    static bool isHistoric(db::EntityType type)
    {
        const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(int(type));
        return descriptor && descriptor->isHistoric();
    }
    // Whether the query method lets the entity through.
    static bool passes(const db::Entity& entity, bool historicType, common::EntityQueryMethod method)
    {
        return method == common::EntityQueryMethod::All || !historicType || !ended(entity);
    }

private:
    // The validity interface of a record. The cast is worked out once per
    // concrete type and kept for the thread's next records: walks over the
    // thousands of members of a group spent much of their time in the casts.
    // The interface sits at the same offset in every object of one concrete
    // type.
    template <typename Record>
    static const db::IHistoric* historicOf(const Record& record)
    {
        constexpr std::ptrdiff_t notHistoric = std::numeric_limits<std::ptrdiff_t>::min();
        struct Known
        {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = notHistoric;
        };
        thread_local std::array<Known, 8> known{};
        thread_local size_t replaced = 0;
        const std::type_info* type = &typeid(record);
        const auto at = [&record](std::ptrdiff_t offset) {
            return offset == notHistoric
                ? nullptr
                : reinterpret_cast<const db::IHistoric*>(reinterpret_cast<const char*>(&record) + offset);
        };
        for (const Known& entry : known) {
            if (entry.type == type)
                return at(entry.offset);
        }
        const auto* historic = dynamic_cast<const db::IHistoric*>(&record);
        known[replaced++ % known.size()] = {
            type,
            historic ? reinterpret_cast<const char*>(historic) - reinterpret_cast<const char*>(&record) : notHistoric};
        return historic;
    }
};

} // namespace

} // namespace sarvik::client
