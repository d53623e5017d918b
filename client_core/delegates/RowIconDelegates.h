#pragma once

#include "porvane_client_core_export.h"

#include "delegates/WidgetStackerDelegate.h"

class QObject;

namespace sarvik::client {

// The icons and stacks that give the rows of tables and selectors one look.
class PORVANE_CLIENT_CORE_EXPORT RowIconDelegates
{
public:
    RowIconDelegates() = delete;

    // A 24 × 24 information icon on rows that carry an information text
    // (role 269), with that text as its tool tip.
    static core::DelegateWidget* createInfoIconDelegateWidget(QObject* parent);
    // A 24 × 24 warning icon on rows that carry a warning text (role 310),
    // with that text as its tool tip.
    static core::DelegateWidget* createWarningIconDelegateWidget(QObject* parent);
    static core::WidgetStackerDelegate* createLeftStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent);
    static core::WidgetStackerDelegate* createRightStackedWidgetDelegate(core::DelegateWidget* widget, QObject* parent);
};

} // namespace sarvik::client
