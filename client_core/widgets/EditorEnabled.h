#pragma once

#include "porvane_client_core_export.h"

class QWidget;

namespace sarvik::client {
class EditorComponent;
}

namespace sarvik::client::uihelper {

// The widget is enabled exactly while (editor open != invert), from now on.
PORVANE_CLIENT_CORE_EXPORT void connectEditorEnabled(EditorComponent* editor, QWidget* widget, bool invert);

} // namespace sarvik::client::uihelper
