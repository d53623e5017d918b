/*
 * Attaches the button with a right margin of 20, then passes the colour combo to
 * addRevertableKColorCombo.
 */
#include "changecheck/RevertButtonForKColorComboBox.h"

#include <KColorCombo>

namespace sarvik::client {

RevertButtonForKColorComboBox::RevertButtonForKColorComboBox(KColorCombo* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableKColorCombo(editor);
}

} // namespace sarvik::client
