#pragma once

#include "porvane_client_core_export.h"

#include <QString>

class QLabel;

namespace sarvik::client::uihelper {

// Shows text elided to the label's width less 2 pixels (or to width), as
// plain text, with the full text as tool tip; returns the text shown.
PORVANE_CLIENT_CORE_EXPORT QString setTextElided(QLabel* label, const QString& text, Qt::TextElideMode mode);
PORVANE_CLIENT_CORE_EXPORT QString setTextElided(QLabel* label, int width, const QString& text, Qt::TextElideMode mode);
// A tool tip that shows text as it is, even when it looks like markup.
PORVANE_CLIENT_CORE_EXPORT QString plainToolTip(const QString& text);

} // namespace sarvik::client::uihelper
