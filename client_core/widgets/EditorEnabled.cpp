#include "widgets/EditorEnabled.h"

#include "widgets/EditorComponent.h"

#include <QWidget>

namespace sarvik::client::uihelper {

void connectEditorEnabled(EditorComponent* editor, QWidget* widget, bool invert)
{
    widget->setEnabled(editor->isEditorOpen() != invert);
    QObject::connect(editor, &EditorComponent::editingStarted, widget,
                     [widget, invert] { widget->setEnabled(!invert); });
    QObject::connect(editor, &EditorComponent::editingFinished, widget,
                     [widget, invert] { widget->setEnabled(invert); });
}

} // namespace sarvik::client::uihelper
