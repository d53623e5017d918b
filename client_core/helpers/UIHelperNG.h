#pragma once

#include "porvane_client_core_export.h"

class QObject;

namespace sarvik::client::core {
class DelegateWidget;
}

namespace sarvik::client {

// Ready-made row controls that give tables and selectors one look.
class PORVANE_CLIENT_CORE_EXPORT UIHelperNG
{
public:
    UIHelperNG() = delete;

    // A 24 × 24 warning icon on rows that carry a warning text (role 310),
    // with that text as its tool tip.
    static core::DelegateWidget* createWarningIconDelegateWidget(QObject* parent);
};

} // namespace sarvik::client
