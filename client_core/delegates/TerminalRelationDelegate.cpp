#include "delegates/TerminalRelationDelegate.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"

#include "sarvik/db/WorktimeTerminal.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client::core {

namespace {

std::shared_ptr<db::WorktimeTerminal> terminalOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const EntityModel*>(index.model());
    return model ? std::dynamic_pointer_cast<db::WorktimeTerminal>(model->getEntity(index)) : nullptr;
}

} // namespace

TerminalRelationDelegate::TerminalRelationDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : BasicDelegate(parent), entityManager(std::move(entityManager))
{
}

TerminalRelationDelegate::~TerminalRelationDelegate() = default;

QWidget* TerminalRelationDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                        const QModelIndex&) const
{
    auto* comboBox = new QComboBox(parent);
    comboBox->addItem(QIcon(QStringLiteral(":/images/common-icons/blue-question_mark.png")), noneText(), 0);
    addItems(comboBox);
    connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TerminalRelationDelegate::onSelectionChanged);
    return comboBox;
}

void TerminalRelationDelegate::onSelectionChanged(int)
{
    emit commitData(static_cast<QWidget*>(sender()));
}

void TerminalRelationDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* comboBox = qobject_cast<QComboBox*>(editor);
    const std::shared_ptr<db::WorktimeTerminal> terminal = terminalOf(index);
    if (!comboBox || !terminal)
        return;
    // Showing the current relation is no pick.
    const QSignalBlocker blocker(comboBox);
    comboBox->setCurrentIndex(
        comboBox->findData(relatedId(*terminal), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TerminalRelationDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* comboBox = qobject_cast<QComboBox*>(editor);
    const std::shared_ptr<db::WorktimeTerminal> terminal = terminalOf(index);
    if (!comboBox || !terminal || comboBox->currentIndex() < 0)
        return;
    const int id = comboBox->currentData(Qt::UserRole).toInt();
    if (id != relatedId(*terminal))
        relate(*terminal, id);
}

void TerminalRelationDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client::core
