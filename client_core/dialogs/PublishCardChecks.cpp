#include "dialogs/PublishCardChecks.h"

#include "dialogs/AbstractPublishCardDialog.h"
#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/NamingHelper.h"
#include "widgets/CurrentCardRow.h"

#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"

#include <QTextDocument>

#include <algorithm>

namespace sarvik::client {

namespace {

using PublishContext = AbstractPublishCardDialog::PublishContext;

} // namespace

PublishCardChecks::PublishCardChecks(AbstractPublishCardDialog& dialog) : d(dialog) {}

QString PublishCardChecks::asPlainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

bool PublishCardChecks::recordsChanges() const
{
    const bool sameGuestType = (!d.loadedGuestType && !d.currentGuestType)
        || (d.loadedGuestType && d.currentGuestType && d.loadedGuestType->getId() == d.currentGuestType->getId());
    const bool validityChanged =
        std::any_of(d.cardRowsByCard.keyBegin(), d.cardRowsByCard.keyEnd(),
                    [](const auto& card) { return card->isValidFromDirty() || card->isValidToDirty(); });
    return !d.addedCardIds.isEmpty() || !d.removedCardIds.isEmpty() || !sameGuestType || validityChanged;
}

bool PublishCardChecks::pass()
{
    // A save needs the person; said here rather than thrown by the save.
    if (!d.user) {
        d.onError(tr("Save error - Invalid user"));
        return false;
    }
    if (d.isVisitorContext()
        && !common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_2_50,
                                                d.displayNameText().simplified())) {
        d.onError(tr("Visitors must have a name"));
        return false;
    }
    for (auto it = d.cardRowsByCard.cbegin(); it != d.cardRowsByCard.cend(); ++it) {
        const auto& card = it.key();
        if (card->getValidTo().isValid() && card->getValidTo() < card->getValidFrom()) {
            d.onError(tr("Invalid card validity"));
            return false;
        }
        if (it.value()->getNewlyAdded() && card->getValidFrom().isValid()
            && card->getValidFrom().date() < QDate::currentDate()) {
            d.onError(tr("Card validity can't start in the past"));
            return false;
        }
    }
    if (d.publishContext == PublishContext::TemporaryCard && d.selectedCard && d.selectedCard == d.recycledCard
        && d.cardRowsByCard.contains(d.selectedCard)) {
        ModalMessageBox::exec({QMessageBox::Warning, &d, tr("Publishing error"),
                               tr("Publishing a temporary card immediately is not possible, please save the recycle "
                                  "operation first, even if the card is added and recycled in this session!"),
                               QMessageBox::Ok, QMessageBox::NoButton});
        d.onError(tr("Publishing error"));
        return false;
    }
    if ((d.publishContext == PublishContext::TemporaryCard || d.publishContext == PublishContext::ChooseVisitor)
        && !recordsChanges()) {
        ModalMessageBox::exec({QMessageBox::Warning, &d, tr("No change"),
                               tr("Unable to publish cards, no change occurred"), QMessageBox::Ok,
                               QMessageBox::NoButton});
        d.onError(tr("No change occurred"));
        return false;
    }
    const QString plate = NamingHelper::standardizeLicensePlate(d.licensePlateText());
    if (!plate.isEmpty()) {
        for (const auto& truck : d.entityManager->getAll<db::Truck_Truck>(common::EntityQueryMethod::Current)) {
            if (truck->getLicensePlate() != plate || truck->getIsGuest())
                continue;
            ModalMessageBox::exec({QMessageBox::Warning, &d, tr("Not allowed to be guest vehicle"),
                                   tr("Vehicle is not allowed to be used by guest users"), QMessageBox::Ok,
                                   QMessageBox::NoButton});
            d.onError(tr("Not allowed to be guest vehicle"));
            return false;
        }
    }
    if (d.currentGuestType && d.currentGuestType->getIsBuiltIn() && !d.cardRows.isEmpty()) {
        d.onError(tr("Unspecified guest type is not available for visitors with cards"));
        return false;
    }
    if (d.hasPendingCardNumber()) {
        const auto answer = ModalMessageBox::exec({QMessageBox::Warning, &d, tr("Cards under editing"),
                                                   tr("Do you want to add the entered card number?"),
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
        if (answer == QMessageBox::Yes) {
            d.acceptAfterCardRead = true;
            d.addPendingCardNumber();
            return false;
        }
    }
    if (d.user->getIsGuest() && d.recycledCard && !d.selectedCard) {
        const auto onlyCard = d.user->getOneCard(common::ConstantPredicate::All);
        if (onlyCard == d.recycledCard) {
            const QString name = d.user->getDisplayName();
            const auto answer = ModalMessageBox::exec(
                {QMessageBox::Question, &d, tr("Deactivate guest"),
                 asPlainText(tr("You are about to recycle %1's only card.\nDo you wish to deactivate %1?").arg(name)),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
            d.setActivateUser(answer != QMessageBox::Yes);
        }
    }
    if (d.user->getIsGuest() && !d.activateUser() && !d.user->getIsActive() && !d.recycledCard && d.selectedCard) {
        const auto answer =
            ModalMessageBox::exec({QMessageBox::Question, &d, tr("Activate guest"),
                                   asPlainText(tr("You have assigned a card to an inactive guest.\nDo you wish to "
                                                  "activate %1?")
                                                   .arg(d.user->getDisplayName())),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        d.setActivateUser(answer == QMessageBox::Yes);
    }
    return true;
}

} // namespace sarvik::client
