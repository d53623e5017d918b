/*
 * Builds the table of door modes and looks modes up by the controller's code. A mode keeps its
 * code, not its operation: the constructor converts the operation to a code through ACUHelper, and
 * getOperation converts it back. The table is filled while static objects are initialized, so the
 * names are stored untranslated and getName translates them at the time of the call.
 */
#include "helpers/DoorConfigurationHelper.h"

#include "sarvik/common/ACUHelper.h"

#include <QCoreApplication>

#include <algorithm>

namespace sarvik::client {

namespace {

using Operation = db::DoorTimelineOperation;

const QColor unknownModeColor(160, 160, 160);

} // namespace

DoorConfigurationHelper::DoorMode::DoorMode(QString name, int code, QColor color)
    : name(std::move(name)), code(code), color(std::move(color))
{
}

// Delegates to the other constructor with the operation's untranslated description as the name.
DoorConfigurationHelper::DoorMode::DoorMode(db::DoorTimelineOperation operation, QColor color)
    : DoorMode(db::getDescription(operation), common::ACUHelper::doorOperationToMode(operation), std::move(color))
{
}

int DoorConfigurationHelper::DoorMode::getCode() const
{
    return code;
}

QColor DoorConfigurationHelper::DoorMode::getColor() const
{
    return color;
}

// The stored name is the lookup key, so a change of language shows at the next call. A name
// without a translation, such as the number of an unknown mode, comes back as it is.
QString DoorConfigurationHelper::DoorMode::getName() const
{
    return QCoreApplication::translate("Enum: DoorTimelineOperation", name.toUtf8().constData());
}

db::DoorTimelineOperation DoorConfigurationHelper::DoorMode::getOperation() const
{
    return common::ACUHelper::doorModeToOperation(code);
}

bool DoorConfigurationHelper::DoorMode::isFirstCardOperation() const
{
    return common::ACUHelper::isFirstCardOperation(getOperation());
}

// The six plain modes come first, then their manager counterparts in the same order. getModeByCode
// searches in this order too, so the earlier entry would win if two shared a code.
const QList<DoorConfigurationHelper::DoorMode> DoorConfigurationHelper::DoorModes = {
    {Operation::Controlled, QColor(255, 255, 64)},
    {Operation::Closed, QColor(255, 64, 64)},
    {Operation::Open, QColor(64, 255, 64)},
    {Operation::EnterOnly, QColor(64, 255, 255)},
    {Operation::ExitOnly, QColor(192, 64, 255)},
    {Operation::ManagersOnly, QColor(64, 64, 255)},
    {Operation::ManagerControlled, QColor(192, 192, 96)},
    {Operation::ManagerClosed, QColor(192, 96, 96)},
    {Operation::ManagerOpen, QColor(96, 192, 96)},
    {Operation::ManagerEnterOnly, QColor(96, 192, 192)},
    {Operation::ManagerExitOnly, QColor(192, 96, 192)},
    {Operation::ManagerManagersOnly, QColor(96, 96, 192)},
};

DoorConfigurationHelper::DoorMode DoorConfigurationHelper::getModeByCode(int code)
{
    const auto found = std::find_if(DoorModes.cbegin(), DoorModes.cend(),
                                    [code](const DoorMode& mode) { return mode.getCode() == code; });
    if (found != DoorModes.cend())
        return *found;
    // A code 99 that no entry has gives a mode named "99" that still returns 99 from getCode, so
    // the stored code survives a round trip through an editor.
    return DoorMode(QString::number(code), code, unknownModeColor);
}

} // namespace sarvik::client
