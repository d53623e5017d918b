#pragma once

#include "porvane_client_core_export.h"

#include "delegates/TerminalRelationDelegate.h"

namespace sarvik::client::core {

// Picks a terminal's camera among the entity manager's cameras.
class PORVANE_CLIENT_CORE_EXPORT TerminalCameraDelegate : public TerminalRelationDelegate
{
    Q_OBJECT

public:
    TerminalCameraDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent);
    ~TerminalCameraDelegate() override;

protected:
    void addItems(QComboBox* comboBox) const override;
    QString noneText() const override;
    int relatedId(const db::WorktimeTerminal& terminal) const override;
    void relate(db::WorktimeTerminal& terminal, int id) const override;
};

} // namespace sarvik::client::core
