/*
 * Runs dialogs modally and builds the messages about what an operation could not do. run is
 * static, so dialog callbacks can use it without an AssignmentDialogs object. The texts are
 * translated in the AssignmentManager context and would lose their translations under another
 * class.
 */
#include "calendar/private/AssignmentDialogs.h"

#include "text/ModalMessageBox.h"

#include "sarvik/common/ui/IDialogBase.h"

#include <QDialog>

namespace sarvik::client {

// Blocks until the dialog is closed. A null dialog or one without a widget gives false just like a
// rejected one.
bool AssignmentDialogs::run(common::IDialogBase* dialog, const QString& title)
{
    if (!dialog || !dialog->dialog())
        return false;
    QDialog* widget = dialog->dialog();
    widget->setWindowTitle(title);
    widget->setModal(true);
    return widget->exec() == QDialog::Accepted;
}

void AssignmentDialogs::tellUnbound() const
{
    ModalMessageBox::ask(parentWidget, QMessageBox::Warning, AssignmentManager::tr("Calendar"),
                         AssignmentManager::tr("This operation is not available: no dialog is installed for it."));
}

void AssignmentDialogs::tellDayOffRefused(bool nothingLeft) const
{
    ModalMessageBox::ask(
        parentWidget, QMessageBox::Information, AssignmentManager::tr("Calendar"),
        nothingLeft
            ? AssignmentManager::tr("No day off was assigned: none of the selected days can take this day-off type.")
            : AssignmentManager::tr("No day off was assigned: the selection spans several years or mixes "
                                    "profiles with and without hourly absence accounting."));
}

// Sums the counts for the headline and adds a line per reason in key order: counts of 2 and 1 give
// a headline of 3 above two lines.
void AssignmentDialogs::tellSkipped(const QMap<QString, int>& skipped) const
{
    int total = 0;
    QStringList reasons;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        total += it.value();
        reasons << AssignmentManager::tr("%n day(s): %1", nullptr, it.value()).arg(it.key());
    }
    if (total == 0)
        return;
    ModalMessageBox::Request request;
    request.icon = QMessageBox::Information;
    request.parent = parentWidget;
    request.title = AssignmentManager::tr("Calendar");
    request.text = AssignmentManager::tr("%n selected day(s) were left unchanged:", nullptr, total) + QLatin1Char('\n')
        + reasons.join('\n');
    request.textFormat = Qt::PlainText;
    ModalMessageBox::exec(request);
}

} // namespace sarvik::client
