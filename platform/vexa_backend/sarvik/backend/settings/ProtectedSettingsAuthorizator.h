#pragma once

#include "sarvik/common/DefaultSettingsServiceAuthorizator.h"

namespace sarvik::backend {

// The settings service's rules with the backend's rules for values. Reading
// as MaskedSettings says: the controller password and settings 33 and 34
// need access to the settings page, the threat code and the supercode full
// access, other keys a logged-in operator.
// Writing: every key needs full access to the settings page, except the
// flags that pages set when first opened, which need access to their page.
// Several keys at once need the rule of each.
class ProtectedSettingsAuthorizator : public common::DefaultSettingsServiceAuthorizator
{
public:
    using DefaultSettingsServiceAuthorizator::DefaultSettingsServiceAuthorizator;

    bool getValues(const common::CallerContext& caller, QList<db::SettingsDataKey> keys) override;
    bool setValues(const common::CallerContext& caller, QMap<db::SettingsDataKey, QVariant> values, bool flag) override;
};

} // namespace sarvik::backend
