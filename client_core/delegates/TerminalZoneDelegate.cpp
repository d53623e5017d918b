/*
 * Fills the zone combo box for a worktime terminal and turns the chosen entry back into the
 * terminal's zone relation. An id links the steps: addItems stores it with each entry, relatedId
 * reads the terminal's current one, and relate looks the zone up again by it, with 0 standing for
 * no zone throughout.
 */
#include "delegates/TerminalZoneDelegate.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneTerminalRelation.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client::core {

TerminalZoneDelegate::TerminalZoneDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : TerminalRelationDelegate(std::move(entityManager), parent)
{
}

TerminalZoneDelegate::~TerminalZoneDelegate() = default;

QString TerminalZoneDelegate::noneText() const
{
    return tr("(not set)");
}

void TerminalZoneDelegate::addItems(QComboBox* comboBox) const
{
    const QIcon protectedIcon(QStringLiteral(":/images/common-icons/blue-location_protected.png"));
    const QIcon plainIcon(QStringLiteral(":/images/common-icons/blue-location.png"));
    // The id as third argument becomes the entry's Qt::UserRole data.
    for (const auto& zone : manager()->getAll<db::AccessZone>(common::EntityQueryMethod::Current))
        comboBox->addItem(zone->getIsProtected() ? protectedIcon : plainIcon, zone->getName(), zone->getId());
}

int TerminalZoneDelegate::relatedId(const db::WorktimeTerminal& terminal) const
{
    // A terminal without a current zone ends here with 0, the id of the none entry.
    if (terminal.getZoneCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                              common::EntityQueryMethod::Current)
        <= 0)
        return 0;
    const auto zone = terminal.getZone(common::EntityQueryMethod::Current);
    return zone ? zone->getId() : 0;
}

void TerminalZoneDelegate::relate(db::WorktimeTerminal& terminal, int id) const
{
    if (id == 0) {
        terminal.clearZone();
        return;
    }
    terminal.setOrReplaceZone(manager()->getById<db::AccessZone>(id, common::EntityQueryMethod::Current),
                              std::make_shared<db::ZoneTerminalRelation>());
}

} // namespace sarvik::client::core
