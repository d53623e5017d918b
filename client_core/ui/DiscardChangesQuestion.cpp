/*
 * Puts a modal Yes or No question under the caller's title and hands back the answer; closing the
 * window and dropping the edits stay with the caller.
 */
#include "ui/DiscardChangesQuestion.h"

#include "text/ModalMessageBox.h"

#include <QCoreApplication>

namespace sarvik::client {

bool DiscardChangesQuestion::confirm(QWidget* parent, const QString& title)
{
    // In the wizards' translation context, where it was first asked.
    const QString text = QCoreApplication::translate("sarvik::client::WizardDialogBase",
                                                     "Are you sure you want to discard unsaved changes?");
    // Any result other than Yes counts as a refusal.
    return ModalMessageBox::exec(
               {QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton})
        == QMessageBox::Yes;
}

} // namespace sarvik::client
