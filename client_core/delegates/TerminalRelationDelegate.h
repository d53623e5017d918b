#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <memory>

class QComboBox;

namespace sarvik::db {
class WorktimeTerminal;
}

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// Picks the one entity a terminal row relates to (its camera, its zone)
// from a combo box of the entity manager's entities headed by a "none"
// entry. The pick goes into the terminal's relation, not through setData,
// and only an entry the operator picks changes the relation.
class PORVANE_CLIENT_CORE_EXPORT TerminalRelationDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    ~TerminalRelationDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

protected:
    TerminalRelationDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent);

    // The entries after the "none" entry, each with the entity's id as Qt::UserRole.
    virtual void addItems(QComboBox* comboBox) const = 0;
    virtual QString noneText() const = 0;
    // The related entity's id, 0 for none.
    virtual int relatedId(const db::WorktimeTerminal& terminal) const = 0;
    // Relates the terminal to the entity of this id, or to none for 0.
    virtual void relate(db::WorktimeTerminal& terminal, int id) const = 0;

    const std::shared_ptr<EntityManager>& manager() const { return entityManager; }

private:
    void onSelectionChanged(int row);

    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client::core
