/*
 * Turns the exception stored in a failed save task into one message box and tells the caller
 * whether the data were refused. report() first handles a task whose exception cannot be read,
 * then refused data with a table of known reasons, then the special cases that have a code of
 * their own, and last a general message that carries the reason. Only the refused data give true;
 * every other path gives false. The order of the tests decides which message wins.
 */
#include "dialogs/PublishCardSaveErrors.h"

#include "text/AsyncMessageBox.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"

#include <QList>
#include <QString>

namespace sarvik::client {

bool PublishCardSaveErrors::report(QWidget* dialog, const std::shared_ptr<qorb::common::AsyncTask>& task,
                                   bool sentPhoto)
{
    // The result holds the exception's code in first, the code's text in second.first and the
    // exception's own information in second.second. Codes choose the branch, and the information
    // tells apart cases that share a code.
    const auto error = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    const auto critical = [](QWidget* parent, const QString& title, const QString& text) {
        AsyncMessageBox::critical(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
    };
    const QString base = tr("Error occurred during saving changes.");
    if (!error) {
        critical(dialog, tr("Error during saving"),
                 QStringLiteral("%1 (%2)").arg(base, tr("Cannot extract exception")));
        return false;
    }
    if (error->first == common::APIException::InvalidData.first) {
        const QString& detail = error->second.second;
        struct Known
        {
            QString start;
            QString title;
            QString text;
        };
        // Built at each call, so tr() uses the translation in force now. The starts are compared
        // with the exception's information and therefore stay untranslated.
        const QList<Known> known{
            {QStringLiteral("Unable to recycle"), tr("Invalid card type"),
             tr("Only guest and temporary cards can be recycled.")},
            {QStringLiteral("Unable to find a replaced card"), tr("Unable to find a replaced card"),
             tr("Can't find the replaced card for this temporary card.")},
            {QStringLiteral("Inconsistency in cards."), tr("Inconsistency in cards"), tr("Card not found.")},
            {QStringLiteral("Card does not exist"), tr("Card does not exist"), tr("Card not found.")},
            {QStringLiteral("Inconsistency in card replacement relations: counts are different."), tr("Inconsistency"),
             tr("Different number of replacement and replaced cards.")},
            {QStringLiteral("Inconsistency in card replacement relations: self-replacement found."),
             tr("Inconsistency"), tr("Card replaces itself.")},
            {QStringLiteral("Inconsistency in card replacement relations: asymmetry found."), tr("Inconsistency"),
             tr("Asymmetry in replaced and replacement cards.")},
            {QStringLiteral("Cannot publish temporary cards without replacing an existing card."), tr("Invalid data"),
             tr("Cannot publish temporary cards without replacing an existing card.")},
            {QStringLiteral("Cannot publish temporary cards without a defined validity."), tr("Invalid data"),
             tr("Cannot publish temporary cards without a defined validity.")},
            {QStringLiteral("Unable to publish card with function:"), tr("Invalid data"), tr("Invalid card function.")},
            {QStringLiteral("Cannot publish a card whose validity ends before it starts"), tr("Invalid data"),
             tr("Invalid card validity")},
            {QStringLiteral("Image was provided, but there is no user in the dataset"), tr("Invalid data"),
             tr("User not found.")},
        };
        QString title = tr("Invalid data");
        QString text = tr("Error saving data.");
        // The first entry that matches wins, so an entry whose start begins another one's start
        // has to come after it. "Inconsistency in cards." does not catch "Inconsistency in card
        // replacement relations: ...", because the two already differ after "card". Without a
        // match the general title and text from above remain.
        for (const Known& each : known) {
            if (detail.startsWith(each.start)) {
                title = each.title;
                text = each.text;
                break;
            }
        }
        // The box gets no parent, so it does not belong to the dialog, which is to close once this
        // returns true.
        AsyncMessageBox::warning(
            nullptr, title,
            text + tr(" Another administrator may have modified the card during the recycling process."),
            QMessageBox::Ok, QMessageBox::NoButton);
        return true;
    }
    // The reason is the exception's information, behind the code's text.
    const bool invalidOperation = error->first == common::APIException::InvalidOperation.first;
    // Must be tested before the photo: both cases arrive as InvalidOperation, and a save with a
    // photo and a duplicated address would otherwise be reported as a failed upload.
    if (invalidOperation && error->second.second.endsWith(QLatin1String("Duplicated e-mail address"))) {
        critical(nullptr, tr("Duplicated e-mail address"),
                 tr("The given e-mail address is already used for another user."));
    } else if (invalidOperation && sentPhoto) {
        // An InvalidOperation without a sent photo does not get here and ends in the general
        // message below.
        critical(nullptr, tr("Upload error"),
                 tr("Error saving photo for visitor. Please check upload folder configuration."));
    } else if (error->first == common::APIException::NotSupported.first) {
        critical(nullptr, tr("Upload error"), tr("License plate number already exists."));
    } else {
        // A lost connection is named as such, not by the server's last words alone.
        const bool lost = error->first == common::APIException::DbConnectionError.first;
        // With code text "A" and information "B" the reason is "B", or "A --- B" for a lost
        // connection. With empty information it is "A" in both cases, so the brackets are filled
        // whenever the code has a text.
        const QString reason = error->second.second.isEmpty() ? error->second.first
            : lost ? error->second.first + QStringLiteral(" --- ") + error->second.second
                   : error->second.second;
        critical(dialog, tr("Error during saving"), QStringLiteral("%1 (%2)").arg(base, reason));
    }
    return false;
}

} // namespace sarvik::client
