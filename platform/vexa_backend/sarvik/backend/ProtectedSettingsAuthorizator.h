#pragma once

#include "sarvik/common/DefaultSettingsServiceAuthorizator.h"

namespace sarvik::backend {

// The settings service's rules with the backend's rules for values: the
// controller password, the threat code, the supercode and settings 33 and 34
// are read with access to the settings page and written with full control
// of it; other keys any logged-in operator reads and writes.
class ProtectedSettingsAuthorizator : public common::DefaultSettingsServiceAuthorizator
{
public:
    using DefaultSettingsServiceAuthorizator::DefaultSettingsServiceAuthorizator;

    bool getValues(const common::CallerContext& caller, QList<db::SettingsDataKey> keys) override;
    bool setValues(const common::CallerContext& caller, QMap<db::SettingsDataKey, QVariant> values,
                   bool flag) override;

    static bool isProtected(db::SettingsDataKey key);
};

} // namespace sarvik::backend
