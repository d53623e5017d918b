/*
 * Attaches the button with a right margin of 20, then passes the combo box to
 * addRevertableComboBox.
 */
#include "changecheck/RevertButtonForComboBox.h"

#include <QComboBox>

namespace sarvik::client {

RevertButtonForComboBox::RevertButtonForComboBox(QComboBox* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableComboBox(editor);
}

} // namespace sarvik::client
