#pragma once

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "ui/UIFactory.h"

#include "sarvik/common/EntityQueryMethod.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>

#include <memory>

namespace sarvik::client {

// The list of a profiles page or tab: the manager's current profiles of one
// kind in an entity model shown by the view, read by row or by selection.
template <typename Profile>
class ProfileList
{
public:
    using ProfilePtr = std::shared_ptr<Profile>;

    // Makes the model, a child of owner, fills it and shows it in the view.
    void setUp(std::shared_ptr<EntityManager> entities, QAbstractItemView* listView, QObject* owner)
    {
        manager = std::move(entities);
        view = listView;
        model = new core::EntityModel(manager, owner);
        fill();
        view->setModel(model);
    }
    bool isSetUp() const { return model != nullptr; }
    core::EntityModel* entityModel() const { return model; }

    void fill()
    {
        model->clearItems();
        model->addEntities(manager->getAll<Profile>(common::EntityQueryMethod::Current));
    }

    QModelIndexList selectedRows() const
    {
        return view && view->selectionModel() ? view->selectionModel()->selectedRows(0) : QModelIndexList();
    }
    // -1 without a selection.
    int firstSelectedRow() const
    {
        const QModelIndexList rows = selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // Selects the row, when there is one, as the flags say.
    void selectRow(int row, QItemSelectionModel::SelectionFlags flags)
    {
        if (row >= 0 && row < model->rowCount())
            view->selectionModel()->select(model->index(row, 0), flags);
    }

    // The profile of the row, or of the first selected row for -1.
    ProfilePtr at(int row = -1) const
    {
        if (!model)
            return nullptr;
        if (row < 0)
            row = firstSelectedRow();
        if (row < 0)
            return nullptr;
        const int id = model->data(model->index(row, 0), EntityIdRole).toInt();
        return manager->getById<Profile>(id, common::EntityQueryMethod::Current);
    }
    QList<ProfilePtr> selected() const
    {
        QList<ProfilePtr> profiles;
        for (const QModelIndex& row : selectedRows()) {
            if (const auto profile = std::dynamic_pointer_cast<Profile>(model->getEntity(row)))
                profiles << profile;
        }
        return profiles;
    }

    // Opens the profile editor I once the owner's edits are saved or
    // discarded; the owner reloads when the editor is accepted.
    template <typename I, typename Owner>
    static void openEditor(Owner* owner, typename I::Arguments arguments, const QString& title, const char* what)
    {
        UIFactory::openAvailableDialogAfterSaveOrDiscard<I>(
            owner, std::move(arguments),
            [self = QPointer<Owner>(owner), title](I* dialog) {
                if (uihelper::runModal(dialog->dialog(), title) && self)
                    self->revert();
            },
            what);
    }

private:
    // Where EntityModel keeps a row's entity id.
    static constexpr int EntityIdRole = Qt::UserRole + 1;

    std::shared_ptr<EntityManager> manager;
    QAbstractItemView* view = nullptr;
    core::EntityModel* model = nullptr;
};

} // namespace sarvik::client
