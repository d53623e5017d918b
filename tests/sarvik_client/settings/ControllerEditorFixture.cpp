#include "ControllerEditorFixture.h"

#include "NextDialog.h"

#include "settings/controllereditor/ControllerEditorDialog.h"
#include "text/AsyncMessageBox.h"
#include "ui/UIFactory.h"
#include "wizard/WizardDialogBase.h"
#include "wizard/WizardDialogStage.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderSupportedCardTypesRelation.h"

#include <QHostAddress>
#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace controllereditor {

QString controllersPageKey()
{
    return common::Privilege::of<common::IControllersPage>().getKey();
}

client::WizardDialogBase* wizardOf(QDialog& dialog)
{
    return dialog.findChild<client::WizardDialogBase*>(QStringLiteral("controllerWizard"));
}

QWidget* currentPage(client::WizardDialogBase* wizard)
{
    return wizard->getCurrentStage()->getWizardPage().get();
}

QPushButton* button(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

void inNextEditor(std::function<void(QDialog&)> steps)
{
    inNextDialog<client::ControllerEditorDialog>([steps](client::ControllerEditorDialog& dialog) { steps(dialog); },
                                                 [](client::ControllerEditorDialog& dialog) {
                                                     client::WizardDialogBase* wizard = wizardOf(dialog);
                                                     return wizard && wizard->count() > 0;
                                                 });
}

void openEditor(QWidget* context, const Args& args)
{
    client::UIFactory::openDialog<common::IControllerEditorDialog>(context, {args},
                                                                   [](common::IControllerEditorDialog* editor) {
                                                                       editor->dialog()->setModal(true);
                                                                       editor->dialog()->exec();
                                                                   });
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
}

void ControllerEditorFixture::start()
{
    program.start();
}

void ControllerEditorFixture::stop()
{
    program.stop();
}

void ControllerEditorFixture::begin()
{
    questions.asked.clear();
    // Closing a wizard asks first; a test that closes one means it.
    answers = {{QStringLiteral("Closing wizard"), QMessageBox::Yes}};
    screens.removeStored({db::EntityType::Reader, db::EntityType::Door, db::EntityType::CardType,
                          db::EntityType::PowerSupplyUnit, db::EntityType::ACU});
    QVERIFY(program.openMainWindow(fixtures::Clerk));
}

void ControllerEditorFixture::end()
{
    program.closeMainWindow();
}

QWidget* ControllerEditorFixture::context() const
{
    return program.mainWindow()->widget();
}

int ControllerEditorFixture::storeController(const QString& name, const QString& serial, const QString& ip)
{
    auto& store = screens.store();
    auto set = std::make_shared<DataSet>();
    const auto add = [&set](const std::shared_ptr<db::Entity>& entity) {
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    };
    auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
    acu->setName(name);
    acu->setSerial(serial);
    acu->setAcuType(db::ACUAcuType::Vx);
    acu->setDoorMode(db::ACUDoorMode::FourDoorsOneWay);
    acu->setIpAddress(int(QHostAddress(ip).toIPv4Address()));
    acu->setNetmask(int(QHostAddress(QStringLiteral("255.255.255.0")).toIPv4Address()));
    acu->setGateway(int(QHostAddress(ip).toIPv4Address() & 0xffffff00u) | 1);
    acu->setUdpPort(6000);
    acu->setServicePort(6001);
    acu->setIsActive(true);
    add(acu);
    auto power = std::static_pointer_cast<db::PowerSupplyUnit>(store.create(db::EntityType::PowerSupplyUnit));
    add(power);
    QSet<RelationWithKeys> links{
        RelationWithKeys(std::make_shared<db::ACUPowerSupplyRelation>(), power->getId(), acu->getId())};
    for (int input = 1; input <= 4; ++input) {
        auto door = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
        door->setName(QStringLiteral("%1 - Door %2").arg(name).arg(input));
        door->setPrimaryRelayCode(input);
        auto reader = std::static_pointer_cast<db::Reader>(store.create(db::EntityType::Reader));
        reader->setKind(db::ReaderKind::CardReader);
        reader->setDerivedName(QStringLiteral("%1 reader").arg(door->getName()));
        auto cardType = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
        cardType->setKind(db::CardTypeKind::Card);
        for (const auto& entity :
             {std::static_pointer_cast<db::Entity>(door), std::static_pointer_cast<db::Entity>(reader),
              std::static_pointer_cast<db::Entity>(cardType)})
            add(entity);
        links << RelationWithKeys(std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In),
                                  door->getId(), reader->getId())
              << RelationWithKeys(std::make_shared<db::ReaderACURelation>(input), reader->getId(), acu->getId())
              << RelationWithKeys(std::make_shared<db::ReaderSupportedCardTypesRelation>(), cardType->getId(),
                                  reader->getId());
    }
    set->addRelations(links, DataSet::createdTag);
    store.persistDataSet(set);
    return storedController(name)->getId();
}

std::shared_ptr<db::ACU> ControllerEditorFixture::storedController(const QString& name)
{
    for (const auto& acu : screens.stored<db::ACU>()) {
        if (acu->getName() == name)
            return acu;
    }
    return nullptr;
}

Wiring ControllerEditorFixture::storedWiring(int acuId)
{
    Wiring wiring;
    auto& store = screens.store();
    const auto readers = store
                             .getRelationsOf(db::ReaderACURelation::ReadersHandle, {acuId},
                                             common::RelationQueryMethod::Current, Current)
                             .value(acuId);
    for (const auto& [reader, relation] : readers) {
        const int input = std::static_pointer_cast<db::ReaderACURelation>(relation)->getNumber();
        const auto doors = store
                               .getRelationsOf(db::DoorReaderRelation::DoorHandle, {reader->getId()},
                                               common::RelationQueryMethod::Current, Current)
                               .value(reader->getId());
        if (doors.isEmpty()) {
            wiring.insert(input, {QString(), 0});
            continue;
        }
        const auto& [door, link] = doors.first();
        wiring.insert(input,
                      {std::static_pointer_cast<db::Door>(door)->getName(),
                       int(std::static_pointer_cast<db::DoorReaderRelation>(link)->getDirection())});
    }
    return wiring;
}

} // namespace controllereditor
