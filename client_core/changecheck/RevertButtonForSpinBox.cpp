/*
 * Attaches the button with a right margin of 20, then passes the spin box to addRevertableSpinBox.
 */
#include "changecheck/RevertButtonForSpinBox.h"

#include <QSpinBox>

namespace sarvik::client {

RevertButtonForSpinBox::RevertButtonForSpinBox(QSpinBox* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableSpinBox(editor);
}

} // namespace sarvik::client
