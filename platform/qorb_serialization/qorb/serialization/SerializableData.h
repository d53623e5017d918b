#pragma once

namespace qorb::serialization {

struct SerializableData
{
    // The passes a record's field serializers are called in, always all four
    // in this order: Prepare resets what a read must not keep (optional
    // members), Transfer writes or reads the members, the last two are for
    // work after every member is through.
    enum class SerializationStage : int {
        Prepare = 0,
        Transfer = 1,
        Resolve = 2,
        Finish = 3,
    };
};

} // namespace qorb::serialization
