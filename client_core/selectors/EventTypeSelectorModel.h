#pragma once

#include "porvane_client_core_export.h"

#include "models/CheckableEntityModel.h"

#include "sarvik/db/EventCode.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>

#include <functional>

namespace sarvik::client::core {

// A tree of event categories and their event codes, without entities: a
// category's aux value is its position (1 to 7), a code's -8 × code, so a
// checked code is told by a multiple of 8. Only checked codes count as
// checked (leaf-only selection); codes the list never offers, and
// categories left without codes, are absent.
class PORVANE_CLIENT_CORE_EXPORT EventTypeSelectorModel : public CheckableEntityModel
{
    Q_OBJECT

public:
    using CodeFilter = std::function<bool(sarvik::db::EventCode)>;

    EventTypeSelectorModel(std::shared_ptr<EntityManager> manager, const CodeFilter& accepts,
                           QObject* parent = nullptr);
    ~EventTypeSelectorModel() override;

    static int auxValueOf(sarvik::db::EventCode code) { return -8 * sarvik::db::toInt(code); }
    // The codes of checked code items, in the model's order.
    static QList<int> codesOf(const QList<int>& checkedAuxItems);

private:
    QMap<int, QPersistentModelIndex> codeGroups;
    QList<QPersistentModelIndex> groups;
    int groupCounter = 0;
    // aux value -> place in the list
    QHash<int, int> ranks;
};

} // namespace sarvik::client::core
