#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The activity-code dialog's data and its save.
class ActivityCodeStore
{
public:
    // Every activity code, access zone and reader, the codes' assignments
    // with their code, reader and zone links, and the doors with their
    // readers and zones, for the dialog to tell out-direction readers.
    static std::shared_ptr<common::DataSet> read(StoreEntityService& store,
                                                 const std::shared_ptr<db::Administrator>& reader);
    // Stores the changes of one code (its temporary id for a new one) and its
    // assignments with their links in one transaction. Refused, storing
    // nothing: other kinds or another code (InvalidData); removing a built-in
    // code, a code out of 1-99 or a name not 1-50 long, a code, name or
    // payroll code another code has, a built-in code's flags changed
    // against its use (InvalidOperation, with the dialog's texts).
    static void save(StoreEntityService& store, int activityCodeId, const std::shared_ptr<common::DataSet>& changes);
};

} // namespace sarvik::backend
