/*
 * Edits a profile id through a combo box whose entries carry the ids as item data. The view calls
 * createEditor() to fill the box and setEditorData() to show the row's id; a choice by the
 * operator emits commitData, on which the view calls setModelData() to write the new id.
 */
#include "accesscontrol/TimeProfileEditorDelegate.h"

#include "models/PrivilegeTableModel.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/TimeProfile.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client {

// createEditor() is const, while emitting commitData needs a non-const object. The lambda captures
// this in the constructor, where it is not const, and so can be called from there.
TimeProfileEditorDelegate::TimeProfileEditorDelegate(std::shared_ptr<common::IEntityService> entityService,
                                                     QObject* parent)
    : QStyledItemDelegate(parent), entityService(std::move(entityService)),
      commit([this](QWidget* editor) { emit commitData(editor); })
{
    Q_ASSERT(this->entityService);
}

TimeProfileEditorDelegate::~TimeProfileEditorDelegate() = default;

QWidget* TimeProfileEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setAccessibleName(tr("Time profile"));
    for (const auto& entity : entityService->getAll(db::EntityType::TimeProfile, common::EntityQueryMethod::Current)) {
        const auto profile = std::static_pointer_cast<db::TimeProfile>(entity);
        combo->addItem(QIcon(), common::Localizer::localize(profile->getName(), QStringLiteral("Time profiles")),
                       profile->getId());
    }
    // Connected after filling: the first entry becoming current is no choice.
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, combo] { commit(combo); });
    return combo;
}

void TimeProfileEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // The state lives in another column of the same row. It is read on every refresh, so the box
    // is enabled again once the row is no longer marked as removed.
    const int state = index.sibling(index.row(), PrivilegeTableModel::Operations).data(Qt::EditRole).toInt();
    const int at = combo->findData(index.data(Qt::EditRole).toInt(), Qt::UserRole, Qt::MatchExactly);
    if (at >= 0) {
        // Showing the row's profile is no choice of the operator's.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(at);
    }
    combo->setEnabled(state != PrivilegeTableModel::Privilege::Removed);
}

void TimeProfileEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Without any entry the current index is -1 and currentData() is invalid; toInt() would then
    // write the id 0 into the model.
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(Qt::UserRole).toInt(), Qt::EditRole);
}

void TimeProfileEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client
