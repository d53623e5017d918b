#pragma once

#include "sarvik/common/DefaultSettingsServiceAuthorizator.h"

namespace sarvik::backend {

// The settings service's rules with the backend's rule for writing values:
// the controller password, the threat code, the supercode and settings 33
// and 34 need full control of the settings page; other keys any logged-in
// operator.
class ProtectedSettingsAuthorizator : public common::DefaultSettingsServiceAuthorizator
{
public:
    using DefaultSettingsServiceAuthorizator::DefaultSettingsServiceAuthorizator;

    bool setValues(const common::CallerContext& caller, QMap<db::SettingsDataKey, QVariant> values,
                   bool flag) override;

    static bool isProtected(db::SettingsDataKey key);
};

} // namespace sarvik::backend
