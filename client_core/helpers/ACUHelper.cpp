#include "helpers/ACUHelper.h"

#include "helpers/AsyncMessageBox.h"
#include "session/ITaskRegistry.h"
#include "entitymanager/EntityManager.h"
#include "ui/UndockedWindow.h"

#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtDebug>

#include <optional>
#include <tuple>

namespace sarvik::client {

using Function = ACUHelper::AUXOutputFunction;

namespace {

QString aux(const char* text)
{
    return QCoreApplication::translate("AUX functions", text);
}

QString stateWord(bool active)
{
    return active ? aux("active") : aux("inactive");
}

int parameterByte(int configuration)
{
    return (configuration >> 8) & 0xFF;
}

bool isAmong(int function, std::initializer_list<Function> functions)
{
    for (const Function candidate : functions) {
        if (function == int(candidate))
            return true;
    }
    return false;
}

// The name of what sits at the position: the reader's door or the reader.
// Empty when the reader, or the door asked for, is missing.
std::optional<QString> nameAt(const ACUHelper::ReadersByPosition& readers, int position, bool doorName)
{
    const auto reader = readers.value(position);
    if (!reader)
        return std::nullopt;
    if (!doorName)
        return reader->getDerivedName();
    const auto door = reader->getDoor();
    return door ? std::optional<QString>(door->getName()) : std::nullopt;
}

// " - " and the names of every set position, each followed by ", ", the
// last two characters taken off again.
QString listedPositions(int positions, const ACUHelper::ReadersByPosition& readers, bool doorNames)
{
    QString text = QStringLiteral(" - ");
    for (int position = 1; position <= 4; ++position) {
        if (!(positions & (1 << (position - 1))))
            continue;
        if (const auto name = nameAt(readers, position, doorNames))
            text += *name + QStringLiteral(", ");
    }
    text.chop(2);
    return text;
}

QString positionSuffix(int function, int parameter, const ACUHelper::ReadersByPosition& readers)
{
    if (function >= int(Function::FollowAuxIn) && function <= int(Function::AuxInChanged)) {
        if (parameter == 1)
            return aux(" - AUX Input 1");
        if (parameter == 2)
            return aux(" - AUX Input 2");
        return {};
    }
    if (isAmong(function, {Function::FollowDoorOpeningSensor, Function::FollowDoorRelay})) {
        for (int position = 1; position <= 4; ++position) {
            if (parameter & (1 << (position - 1))) {
                const auto name = nameAt(readers, position, true);
                return name ? QStringLiteral(" - %1").arg(*name) : QString();
            }
        }
        return {};
    }
    if (isAmong(function,
                {Function::DoorOpen, Function::DoorClose, Function::DoorOpenAndClose, Function::OnDoorUnlock,
                 Function::OnDoorLock, Function::OnDoorLockAndUnlock, Function::AlertOnDoor,
                 Function::InterlockBroken}))
        return listedPositions(parameter, readers, true);
    if (function >= int(Function::UnknownCard) && function <= int(Function::ExpiredTicket))
        return listedPositions(parameter, readers, false);
    return {};
}

void showUploadResult(common::UploadRequestResult result)
{
    if (result == common::UploadRequestResult::Queued) {
        AsyncMessageBox::warning(nullptr, QObject::tr("Upload queued"),
                                 QObject::tr("Another upload process is running. Modified users and cards will be "
                                             "uploaded as soon as all previous uploads finished."));
    } else if (result == common::UploadRequestResult::Failed) {
        AsyncMessageBox::warning(nullptr, QObject::tr("Upload failed"),
                                 QObject::tr("Last upload was unsuccessful. Modified users and cards may have their "
                                             "previous access privileges (if there were any) until a manually "
                                             "started upload fixes this issue."));
    }
}

} // namespace

QString ACUHelper::auxInputToString(int configuration, bool active)
{
    switch (configuration) {
    case 0:
        return aux("Disabled");
    case 1:
        return aux("Normally open, %1").arg(stateWord(active));
    case 2:
        return aux("Normally closed, %1").arg(stateWord(active));
    default:
        return aux("Invalid settings");
    }
}

QString ACUHelper::auxOutputFunctionToString(AUXOutputFunction function)
{
    switch (function) {
    case Function::Disabled:
        return aux("Disabled");
    case Function::FollowAuxIn:
        return aux("Follow AUX IN");
    case Function::RandomSelection:
        return aux("Random selection");
    case Function::AuxInActivated:
        return aux("AUX IN activated");
    case Function::AuxInDeactivated:
        return aux("AUX IN deactivated");
    case Function::AuxInChanged:
        return aux("AUX IN changed");
    case Function::FollowDoorOpeningSensor:
        return aux("Follow door opening sensor");
    case Function::DoorOpen:
        return aux("Door open");
    case Function::DoorClose:
        return aux("Door close");
    case Function::DoorOpenAndClose:
        return aux("Door open and close");
    case Function::FollowDoorRelay:
        return aux("Follow door relay");
    case Function::OnDoorUnlock:
        return aux("On door unlock");
    case Function::OnDoorLock:
        return aux("On door lock");
    case Function::OnDoorLockAndUnlock:
        return aux("On door lock and unlock");
    case Function::AlertOnDoor:
        return aux("Alert on door (except fire)");
    case Function::InterlockBroken:
        return aux("Interlock broken on doors");
    case Function::FireAlert:
        return aux("Fire alert");
    case Function::FollowFireAlert:
        return aux("Follow fire alert");
    case Function::DisasterPlanActivated:
        return aux("Disaster plan activated");
    case Function::FollowDisasterPlan:
        return aux("Follow disaster plan");
    case Function::UnknownCard:
        return aux("Unknown card on reader");
    case Function::InvalidCard:
        return aux("Invalid card on reader");
    case Function::TemporaryCard:
        return aux("Temporary card on reader");
    case Function::GuestCard:
        return aux("Guest card on reader");
    case Function::EmergencyCard:
        return aux("Emergency card on reader");
    case Function::Supercode:
        return aux("Supercode on reader");
    case Function::Threatcode:
        return aux("Threatcode on reader");
    case Function::InvalidOrUnknownCard:
        return aux("Invalid or unknown card on reader");
    case Function::ExpiredTicket:
        return aux("Expired ticket on reader");
    case Function::BruteforceProtection:
        return aux("Bruteforce protection on reader");
    case Function::Periodic:
        return aux("Periodic");
    case Function::RandomChecking:
        return aux("Random checking on reader");
    case Function::RandomCheckingInProgress:
        return aux("Random checking in progress on reader");
    case Function::RandomCheckingFailed:
        return aux("Random checking failed on reader");
    case Function::RandomCheckingTimedOut:
        return aux("Random checking timed out on reader");
    case Function::HeadcountNotEmpty:
        return aux("Headcount not empty");
    case Function::HeadcountFull:
        return aux("Headcount full");
    case Function::ManagerUser:
        return aux("Manager user");
    }
    return aux("(Unknown)");
}

QString ACUHelper::auxOutputToString(int configuration, const ReadersByPosition& readers, bool generateEvent,
                                     bool active)
{
    const int function = getAuxOutputFunction(configuration);
    QString text = auxOutputFunctionToString(static_cast<AUXOutputFunction>(function));
    if (function == int(Function::Disabled))
        return text + QStringLiteral(", %1").arg(stateWord(active));
    text += positionSuffix(function, parameterByte(configuration), readers);
    const quint16 timing = quint16((quint32(configuration) >> 16) & 0xFFFF);
    if (timing != 0)
        text += aux(", Timing: %1 ms").arg(int(timing) * 100);
    if (generateEvent)
        text += aux(", Generate event");
    return text + QStringLiteral(", %1").arg(stateWord(active));
}

int ACUHelper::getAuxOutputFunction(int configuration)
{
    return configuration & 0xFF;
}

int ACUHelper::doorModeToDoorNum(db::ACUDoorMode mode)
{
    switch (int(mode)) {
    case 1:
    case 2:
        return 1;
    case 3:
    case 4:
    case 5:
        return 2;
    case 6:
    case 7:
        return 3;
    case 8:
        return 4;
    default:
        return 0;
    }
}

int ACUHelper::doorModeToReaderNum(db::ACUDoorMode mode)
{
    switch (int(mode)) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
    case 6:
        return 3;
    case 5:
    case 7:
    case 8:
        return 4;
    default:
        return 0;
    }
}

QImage ACUHelper::getACUImage(const std::shared_ptr<db::ACU>&)
{
    return QImage(QStringLiteral(":/images/doors/acu.png"));
}

std::shared_ptr<common::Callback<common::UploadRequestResult>> ACUHelper::getImmediateUploadCallback()
{
    auto* application = QCoreApplication::instance();
    Q_ASSERT(application && QThread::currentThread() == application->thread());
    // The holder lives as long as this keeper: until the upload's end is
    // reported, or with the application.
    auto* keeper = new QObject(application);
    auto* holder = new common::CallbackHolder();
    QObject::connect(keeper, &QObject::destroyed, [holder] { delete holder; });
    return common::Callback<common::UploadRequestResult>::create(
        holder,
        [keeper = QPointer<QObject>(keeper)](common::UploadRequestResult result) {
            showUploadResult(result);
            const bool ended =
                result == common::UploadRequestResult::Finished || result == common::UploadRequestResult::Failed;
            if (ended && keeper)
                keeper->deleteLater();
        },
        application);
}

QString ACUHelper::getTypeStringFromSerial(const QString& serial)
{
    return common::ACUHelper::getTypeStringFromSerial(serial);
}

void ACUHelper::openACUDatasheet(int controllerId, const QString& name, QMap<QString, QVariant> arguments)
{
    arguments.insert(QStringLiteral("id"), controllerId);
    try {
        QWidget* window = undockedwindow::create<common::IControllerDatasheet>(
            QObject::tr("%1 - Controller datasheet").arg(name), {arguments, static_cast<QWidget*>(nullptr)});
        window->show();
    } catch (const std::runtime_error& error) {
        qWarning() << "Controller datasheet not opened:" << error.what();
    }
}

void ACUHelper::registerAcuInitTask(const std::shared_ptr<core::ITaskRegistry>& registry,
                                    const std::shared_ptr<qorb::common::AsyncTask>& task, const QString& taskName)
{
    Q_ASSERT(registry && task);
    registry->addTask(task, taskName,
                      QCoreApplication::translate("Controllers", "Controller has been successfully initialized."),
                      QCoreApplication::translate("Controllers", "Initialization failed."),
                      QCoreApplication::translate("Controllers", "Controller will not work until initialized."), {},
                      true, true, std::nullopt);
}

void ACUHelper::showInitializationInfo(QWidget* parent)
{
    AsyncMessageBox::information(
        parent, QCoreApplication::translate("Controllers", "Initialization"),
        QCoreApplication::translate("Controllers",
                                    "Initialization of selected controllers is in progress. Controllers cannot be "
                                    "configured until this process succeeds. If there are failures, you may need to "
                                    "reset and upload the affected controllers."));
}

void ACUHelper::takeCommunicationStatuses(EntityManager& manager, const common::DataSet& data,
                                          const std::function<void(const std::shared_ptr<db::ACU>&)>& changed)
{
    for (const db::EntityType type : QList<db::EntityType>{db::ACUStatus::type} + db::ACUStatus::derivedTypes) {
        for (const auto& entity : data.getEntities().value(type)) {
            const auto received = std::static_pointer_cast<db::ACUStatus>(entity);
            const auto state = manager.getById<db::ACUStatus>(received->getId(), common::EntityQueryMethod::Current);
            if (!state)
                continue;
            state->setCommunicationStatus(received->getCommunicationStatus());
            if (const auto acu = state->getAcu())
                changed(acu);
        }
    }
}

} // namespace sarvik::client
