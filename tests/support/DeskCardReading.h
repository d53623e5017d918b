#pragma once

// A card read at the desk, as the card reader widget hands it to a dialog:
// the card with its card type, status and owner as the store holds them is
// put into both of the dialog's entity managers, then the widget's
// onCardSelected (or onCardDeselected) carries the dialog's own copy.
//
//     fixtures::presentStoredCard(dialog, screens.store(), cardId);

#include "dialogs/DialogBase.h"
#include "entitymanager/EntityManager.h"
#include "widgets/CardSelectorWidget.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/HandleType.h"

#include <memory>

namespace fixtures {

// The dialog's working manager and the reference manager below it, which
// the reader fills before it reports a card.
struct DialogManagers : sarvik::client::DialogBase
{
    static std::shared_ptr<sarvik::client::EntityManager> working(sarvik::client::DialogBase& dialog)
    {
        return dialog.*(&DialogManagers::entityManager);
    }
    static std::shared_ptr<sarvik::client::EntityManager> reference(sarvik::client::DialogBase& dialog)
    {
        return dialog.*(&DialogManagers::snapshotEntityManager);
    }
};

inline std::shared_ptr<sarvik::common::DataSet> storedCardData(sarvik::backend::StoreEntityService& store, int cardId)
{
    using sarvik::db::HandleType;
    auto data = std::make_shared<sarvik::common::DataSet>();
    const auto card = store.getById(sarvik::db::EntityType::Card, cardId, sarvik::common::EntityQueryMethod::Current);
    if (!card)
        return data;
    data->addEntities({card->clone()});
    for (const HandleType handle :
         {HandleType::CardCardTypeRelation_CardTypeHandle, HandleType::CardUserRelation_UserHandle,
          HandleType::CardStatusRelation_StatusHandle}) {
        const bool cardFirst = int(handle) > 0;
        const auto related = store.getRelationsOf(handle, {cardId}, sarvik::common::RelationQueryMethod::Current,
                                                  sarvik::common::EntityQueryMethod::Current);
        for (const auto& pair : related.value(cardId)) {
            data->addEntities({pair.first->clone()});
            const int other = pair.first->getId();
            data->addRelations({sarvik::common::RelationWithKeys(pair.second, cardFirst ? cardId : other,
                                                                 cardFirst ? other : cardId)});
        }
    }
    return data;
}

// What the manager lacks of the data: a copy it holds already, edited or
// not, is kept.
inline std::shared_ptr<sarvik::common::DataSet> missingFrom(const sarvik::client::EntityManager& manager,
                                                            const std::shared_ptr<sarvik::common::DataSet>& data)
{
    auto missing = std::make_shared<sarvik::common::DataSet>();
    for (const auto& entities : data->getEntities()) {
        for (const auto& entity : entities) {
            if (!manager.findEntity(int(entity->getType()), entity->getId()))
                missing->addEntities({entity});
        }
    }
    for (const auto& relations : data->getRelations())
        missing->addRelations(relations);
    return missing;
}

// The dialog's copy of the stored card, loaded as the reader loads it; a
// card the dialog holds already is handed over as it holds it.
inline std::shared_ptr<sarvik::db::Card> loadStoredCard(sarvik::client::DialogBase& dialog,
                                                        sarvik::backend::StoreEntityService& store, int cardId)
{
    const auto working = DialogManagers::working(dialog);
    if (const auto held = working->findEntity(int(sarvik::db::EntityType::Card), cardId))
        return std::static_pointer_cast<sarvik::db::Card>(held);
    // The same objects in both, as the dialogs' own loading leaves them;
    // the working manager owns them.
    const auto data = missingFrom(*working, storedCardData(store, cardId));
    working->loadData(data);
    DialogManagers::reference(dialog)->loadData(data);
    return std::static_pointer_cast<sarvik::db::Card>(working->findEntity(int(sarvik::db::EntityType::Card), cardId));
}

inline sarvik::client::CardSelectorWidget* cardReader(QWidget& dialog)
{
    return dialog.findChild<sarvik::client::CardSelectorWidget*>();
}

// False when the dialog has no card reader or the store no such card.
inline bool presentStoredCard(sarvik::client::DialogBase& dialog, sarvik::backend::StoreEntityService& store,
                              int cardId)
{
    auto* reader = cardReader(dialog);
    const auto card = loadStoredCard(dialog, store, cardId);
    if (!reader || !card)
        return false;
    emit reader->onCardSelected(card);
    return true;
}

} // namespace fixtures
