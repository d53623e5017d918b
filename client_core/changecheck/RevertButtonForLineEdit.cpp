/*
 * Lays the button out inside the line edit and widens the text margin to match.
 */
#include "changecheck/RevertButtonForLineEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace sarvik::client {

namespace {

// Room for the button itself beside the offset.
constexpr int buttonRoom = 16;

} // namespace

RevertButtonForLineEdit::RevertButtonForLineEdit(QLineEdit* editor, int offset) : RevertButton(editor, editor)
{
    QHBoxLayout* layout = createLayout(editor);
    layout->setContentsMargins(0, 0, offset, 0);
    attachStyledButton(layout);
    QMargins textMargins = editor->textMargins();
    // Added to the margin already there: with a right margin of 2 and an offset of 20 it becomes 2
    // + 20 + 16 = 38.
    textMargins.setRight(textMargins.right() + offset + buttonRoom);
    editor->setTextMargins(textMargins);
    addRevertableLineEdit(editor);
}

} // namespace sarvik::client
