/*
 * Attaches the button with a right margin of 20, then passes the time combo to
 * addRevertableKTimeComboBox.
 */
#include "changecheck/RevertButtonForKTimeComboBox.h"

#include <KTimeComboBox>

namespace sarvik::client {

RevertButtonForKTimeComboBox::RevertButtonForKTimeComboBox(KTimeComboBox* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableKTimeComboBox(editor);
}

} // namespace sarvik::client
