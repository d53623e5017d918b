#include "delegates/TerminalCameraDelegate.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/Camera.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/WorktimeTerminalCameraRelation.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client::core {

TerminalCameraDelegate::TerminalCameraDelegate(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : TerminalRelationDelegate(std::move(entityManager), parent)
{
}

TerminalCameraDelegate::~TerminalCameraDelegate() = default;

QString TerminalCameraDelegate::noneText() const
{
    return tr("(no camera)");
}

void TerminalCameraDelegate::addItems(QComboBox* comboBox) const
{
    const QIcon icon(QStringLiteral(":/images/common-icons/blue-camera.png"));
    for (const auto& camera : manager()->getAll<db::Camera>(common::EntityQueryMethod::Current))
        comboBox->addItem(icon, camera->getName(), camera->getId());
}

int TerminalCameraDelegate::relatedId(const db::WorktimeTerminal& terminal) const
{
    if (terminal.getCameraCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                                common::EntityQueryMethod::Current)
        <= 0)
        return 0;
    const auto camera = terminal.getCamera(common::EntityQueryMethod::Current);
    return camera ? camera->getId() : 0;
}

void TerminalCameraDelegate::relate(db::WorktimeTerminal& terminal, int id) const
{
    if (id == 0) {
        terminal.clearCamera();
        return;
    }
    terminal.setOrReplaceCamera(manager()->getById<db::Camera>(id, common::EntityQueryMethod::Current),
                                std::make_shared<db::WorktimeTerminalCameraRelation>());
}

} // namespace sarvik::client::core
