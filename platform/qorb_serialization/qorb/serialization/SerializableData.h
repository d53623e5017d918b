#pragma once

#include "qorb_serialization_export.h"

namespace qorb::serialization {

class QORB_SERIALIZATION_EXPORT SerializableData
{
public:
    // The passes of a member walker, run in ascending order.
    enum SerializationStage { Prepare = 0, Values = 1, Children = 2, Finish = 3 };

    virtual ~SerializableData();
};

} // namespace qorb::serialization
