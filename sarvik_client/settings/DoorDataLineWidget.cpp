#include "settings/DoorDataLineWidget.h"

#include "ui_DoorDataLineWidget.h"

#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"

#include <QColor>

namespace sarvik::client {

DoorDataLineWidget::DoorDataLineWidget(std::shared_ptr<db::Door> door, QWidget* parent)
    : QWidget(parent), ui(new Ui::DoorDataLineWidget), door(std::move(door))
{
    ui->setupUi(this);
    connect(ui->datasheetButton, &QPushButton::clicked, this, &DoorDataLineWidget::openDoorDatasheet);
    fillFromDoor();
}

DoorDataLineWidget::~DoorDataLineWidget()
{
    delete ui;
}

void DoorDataLineWidget::openDoorDatasheet()
{
    emit doorDatasheetRequested(door);
}

void DoorDataLineWidget::fillFromDoor()
{
    QString name = doorhelper::getDoorName(door);
    if (door->isHistoricEnded())
        name += tr(" - Deleted");
    ui->doorNameLabel->setText(name);
    ui->doorIconLabel->hide();

    const int readers = door->getReaderCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                                             common::EntityQueryMethod::Current);
    const QString direction = readers < 2 ? tr("One-way") : tr("Two-way");
    ui->typeAndKindLabel->setText(tr("%1, %2").arg(direction, core::translatedDescription(door->getKind())));

    // Only a profile valid now: no fallback to the built-in controlled one.
    const auto profile = doorhelper::getCurrentDoorProfile(nullptr, door, false);
    QColor colour(255, 255, 64);
    if (profile) {
        colour = QColor::fromRgb(QRgb(profile->getColor()));
        ui->doorProfileLabel->setText(common::Localizer::localize(profile->getName(), QStringLiteral("Door profiles")));
    } else {
        ui->doorProfileLabel->setText(tr("(Controlled)"));
    }
    ui->profileColorLabel->setStyleSheet(QStringLiteral("QLabel { background-color : %1; }").arg(colour.name()));

    uihelper::setStyleProperty(ui->datasheetButton, "iconButton", QStringLiteral("doorDatasheet"), true);
}

} // namespace sarvik::client
