/*
 * Two constructors, one per editor type, attach the button with the same right margin of 20 and
 * then call the add method for that type.
 */
#include "changecheck/RevertButtonForDateEdit.h"

#include <KDateComboBox>
#include <QDateEdit>

namespace sarvik::client {

RevertButtonForDateEdit::RevertButtonForDateEdit(QDateEdit* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableDateEdit(editor);
}

RevertButtonForDateEdit::RevertButtonForDateEdit(KDateComboBox* editor) : RevertButton(editor, editor)
{
    attachWithRightMargin(editor, 20);
    addRevertableKDateComboBox(editor);
}

} // namespace sarvik::client
