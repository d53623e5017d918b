/*
 * Supplies the zone-specific parts of a relation delegate: the entries, the text for no zone, and
 * reading and writing the terminal's zone, while the editor handling is inherited from
 * TerminalRelationDelegate.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "delegates/TerminalRelationDelegate.h"

namespace sarvik::client::core {

// Picks a terminal's access zone among the entity manager's zones.
class PORVANE_CLIENT_CORE_EXPORT TerminalZoneDelegate : public TerminalRelationDelegate
{
    Q_OBJECT

public:
    TerminalZoneDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent);
    ~TerminalZoneDelegate() override;

protected:
    void addItems(QComboBox* comboBox) const override;
    QString noneText() const override;
    int relatedId(const db::WorktimeTerminal& terminal) const override;
    void relate(db::WorktimeTerminal& terminal, int id) const override;
};

} // namespace sarvik::client::core
