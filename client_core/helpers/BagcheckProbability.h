#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <memory>

namespace sarvik::db {
class BagcheckRuleCheckGroup;
}

namespace sarvik::client {

// The probability level of a bag-check rule group and its display text.
class PORVANE_CLIENT_CORE_EXPORT BagcheckProbability
{
public:
    BagcheckProbability() = default;
    BagcheckProbability(int level);
    // A missing group has level 0.
    BagcheckProbability(const std::shared_ptr<db::BagcheckRuleCheckGroup>& group);

    // "disabled" (translated) for 0, the percentage for 1 to 14, "default"
    // for any other level.
    QString toString() const;
    operator QString() const { return toString(); }

private:
    int level = 0;
};

} // namespace sarvik::client
