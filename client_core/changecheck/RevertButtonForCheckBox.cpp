/*
 * Puts a revert button inside a check box; the state at construction is the one restored.
 */
#include "changecheck/RevertButtonForCheckBox.h"

#include <QCheckBox>

namespace sarvik::client {

RevertButtonForCheckBox::RevertButtonForCheckBox(QCheckBox* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 16);
    addRevertableCheckBox(editor);
}

} // namespace sarvik::client
