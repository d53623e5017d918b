/*
 * Fills one modal box request with the unsaved changes question and returns the button that ended
 * it, so the calling code waits in ask until the operator has answered and must be ready for
 * Cancel as well as for the two decisions.
 */
#include "ui/SaveOrDiscardQuestion.h"

#include "text/ModalMessageBox.h"

#include <QCoreApplication>

namespace sarvik::client {

QMessageBox::StandardButton SaveOrDiscardQuestion::ask(QWidget* parent)
{
    // In the pages' translation context: one wording for every kind of screen.
    ModalMessageBox::Request question;
    question.icon = QMessageBox::Question;
    question.parent = parent;
    question.title = QCoreApplication::translate("sarvik::client::PageBase", "Unsaved changes");
    question.text = QCoreApplication::translate(
        "sarvik::client::PageBase", "There are unsaved changes. Would you like to save them before continuing?");
    question.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    return QMessageBox::StandardButton(ModalMessageBox::exec(question));
}

} // namespace sarvik::client
