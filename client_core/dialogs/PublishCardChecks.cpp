/*
 * Decides whether the publish form may be saved, asking the operator where the form alone cannot
 * tell. Hard refusals run first and the first one found ends the check; then comes the question
 * about a typed card number, and last the questions on guest activation. The form is only read:
 * answers travel back in the outcome, which the dialog has to apply. Several steps open modal
 * boxes, so a check is visible to the operator and should run once per save attempt.
 */
#include "dialogs/PublishCardChecks.h"

#include "entitymanager/EntityManager.h"
#include "helpers/NamingHelper.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"

#include <QTextDocument>

#include <algorithm>

namespace sarvik::client {

PublishCardChecks::PublishCardChecks(Services services) : services(std::move(services)) {}

// Text that does not look like markup passes through unchanged, since escaping it would be
// needless. Otherwise tags are escaped, so a guest named <b>Al</b> shows with the tags visible,
// and the pre mode keeps the line breaks of the message.
QString PublishCardChecks::asPlainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

bool PublishCardChecks::recordsChanges(const Form& form)
{
    // Guest types are compared by id, so two objects with id 3 count as the same. Two nulls are
    // equal as well, while a null against a set type is a change.
    const bool sameGuestType = (!form.loadedGuestType && !form.currentGuestType)
        || (form.loadedGuestType && form.currentGuestType
            && form.loadedGuestType->getId() == form.currentGuestType->getId());
    const bool validityChanged = std::any_of(form.cardRows.cbegin(), form.cardRows.cend(), [](const CardRow& row) {
        return row.card->isValidFromDirty() || row.card->isValidToDirty();
    });
    return form.cardsAddedOrRemoved || !sameGuestType || validityChanged;
}

// Why the save cannot go on, after the warning it shows; empty when it can.
QString PublishCardChecks::refusal(const Form& form) const
{
    // A save needs the person; said here rather than thrown by the save.
    if (!form.user)
        return tr("Save error - Invalid user");
    // The name is tested with outer blanks trimmed and inner runs collapsed, so "  Al   Bo " is
    // matched as "Al Bo" and a name of blanks only is matched as empty.
    if (form.visitor
        && !common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_2_50,
                                                form.displayName.simplified()))
        return tr("Visitors must have a name");
    for (const CardRow& row : form.cardRows) {
        const auto& card = row.card;
        // A card without an end date is open-ended and passes; an end equal to the start passes
        // too.
        if (card->getValidTo().isValid() && card->getValidTo() < card->getValidFrom())
            return tr("Invalid card validity");
        // Only the date counts, so a start earlier today is accepted. Cards that were there before
        // this session are exempt, as their validity may well have begun in the past.
        if (row.newlyAdded && card->getValidFrom().isValid() && card->getValidFrom().date() < QDate::currentDate())
            return tr("Card validity can't start in the past");
    }
    const bool selectedHasRow = std::any_of(form.cardRows.cbegin(), form.cardRows.cend(),
                                            [&](const CardRow& row) { return row.card == form.selectedCard; });
    // All three must be the same card object: selected, recycled and still shown in a row. This
    // stands before the no-change check, so its more specific message wins.
    if (form.context == PublishContext::TemporaryCard && form.selectedCard && form.selectedCard == form.recycledCard
        && selectedHasRow) {
        ModalMessageBox::exec({QMessageBox::Warning, services.dialog, tr("Publishing error"),
                               tr("Publishing a temporary card immediately is not possible, please save the recycle "
                                  "operation first, even if the card is added and recycled in this session!"),
                               QMessageBox::Ok, QMessageBox::NoButton});
        return tr("Publishing error");
    }
    // Only these two contexts insist on a change; the visitor contexts for creating and editing
    // may save without one.
    if ((form.context == PublishContext::TemporaryCard || form.context == PublishContext::ChooseVisitor)
        && !recordsChanges(form)) {
        ModalMessageBox::exec({QMessageBox::Warning, services.dialog, tr("No change"),
                               tr("Unable to publish cards, no change occurred"), QMessageBox::Ok,
                               QMessageBox::NoButton});
        return tr("No change occurred");
    }
    // The typed plate is standardized before the comparison, and stored plates are compared as
    // they are. An empty result skips the vehicle check, and a plate that matches no known vehicle
    // is accepted.
    const QString plate = NamingHelper::standardizeLicensePlate(form.licensePlate);
    if (!plate.isEmpty()) {
        for (const auto& truck : services.entityManager->getAll<db::Truck_Truck>(common::EntityQueryMethod::Current)) {
            if (truck->getLicensePlate() != plate || truck->getIsGuest())
                continue;
            ModalMessageBox::exec({QMessageBox::Warning, services.dialog, tr("Not allowed to be guest vehicle"),
                                   tr("Vehicle is not allowed to be used by guest users"), QMessageBox::Ok,
                                   QMessageBox::NoButton});
            return tr("Not allowed to be guest vehicle");
        }
    }
    // A built-in guest type is refused only while card rows exist; a visitor without cards may
    // keep it.
    if (form.currentGuestType && form.currentGuestType->getIsBuiltIn() && !form.cardRows.isEmpty())
        return tr("Unspecified guest type is not available for visitors with cards");
    return {};
}

PublishCardChecks::Outcome PublishCardChecks::check(const Form& form) const
{
    Outcome outcome;
    outcome.error = refusal(form);
    if (!outcome.error.isEmpty())
        return outcome;
    // Yes returns with pass still false and the error empty, so the caller must look at the flag
    // to tell this from a refusal. Any other answer leaves the typed number out and goes on.
    if (services.hasPendingCardNumber()) {
        const auto answer = ModalMessageBox::exec({QMessageBox::Warning, services.dialog, tr("Cards under editing"),
                                                   tr("Do you want to add the entered card number?"),
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
        if (answer == QMessageBox::Yes) {
            outcome.addPendingCardNumber = true;
            return outcome;
        }
    }
    const auto& user = form.user;
    bool activate = form.activateUser;
    // This question needs a recycled card and the activation question below needs none, so one
    // check never asks both.
    if (user->getIsGuest() && form.recycledCard && !form.selectedCard) {
        const auto onlyCard = user->getOneCard(common::ConstantPredicate::All);
        if (onlyCard == form.recycledCard) {
            const QString name = user->getDisplayName();
            const auto answer = ModalMessageBox::exec(
                {QMessageBox::Question, services.dialog, tr("Deactivate guest"),
                 asPlainText(tr("You are about to recycle %1's only card.\nDo you wish to deactivate %1?").arg(name)),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
            // Any answer but Yes sets activation to true, whatever the form held.
            activate = answer != QMessageBox::Yes;
            outcome.activateUser = activate;
        }
    }
    if (user->getIsGuest() && !activate && !user->getIsActive() && !form.recycledCard && form.selectedCard) {
        const auto answer =
            ModalMessageBox::exec({QMessageBox::Question, services.dialog, tr("Activate guest"),
                                   asPlainText(tr("You have assigned a card to an inactive guest.\nDo you wish to "
                                                  "activate %1?")
                                                   .arg(user->getDisplayName())),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        // The choice is set only when a question was asked; otherwise the optional stays empty and
        // the form's own setting is left alone.
        outcome.activateUser = answer == QMessageBox::Yes;
    }
    outcome.pass = true;
    return outcome;
}

} // namespace sarvik::client
