#include "settings/controllereditor/DoorBasicsWidget.h"

#include "ui_DoorBasicsWidget.h"

#include "text/ModalMessageBox.h"
#include "helpers/DoorKindHelper.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "settings/controllereditor/EnumText.h"

#include "sarvik/common/Localizer.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

const QString TwoWay = QStringLiteral("Two-way");

bool mayNotBeVehicleEntryPoint(db::DoorKind kind)
{
    return kind == db::DoorKind::Bistable || kind == db::DoorKind::Tripod;
}

QIcon kindIcon(db::DoorKind kind)
{
    return QIcon(QStringLiteral(":/images/common-icons/blue-%1.png").arg(doorhelper::getIconForDoorKind(kind)));
}

} // namespace

DoorBasicsWidget::DoorBasicsWidget(int doorNumber, bool vehicleEntryPointAllowed, QWidget* parent)
    : QWidget(parent), ui(new Ui::DoorBasicsWidget), doorNumber(doorNumber),
      vehicleEntryPointAllowed(vehicleEntryPointAllowed)
{
    ui->setupUi(this);
    ui->doorNameLabel->setText(tr("Door #%1 - Name").arg(doorNumber));
    ui->doorTypeLabel->setText(tr("Door #%1 - Type").arg(doorNumber));
    ui->doorKindLabel->setText(tr("Door #%1 - Kind").arg(doorNumber));
    ui->doorVEPCheckBox->setVisible(vehicleEntryPointAllowed);

    uihelper::setStyleProperty(ui->iconLabel, "dialog-withicon", QStringLiteral("blue"), true);
    uihelper::setStyleProperty({ui->doorNameLabel, ui->doorTypeLabel, ui->doorKindLabel, ui->fingerprintLabel},
                               "dialog-header", QStringLiteral("h3"));

    for (const db::DoorKind kind : DoorKindHelper::getAllDoorKindValues())
        ui->doorKindComboBox->addItem(enumText(kind), db::toInt(kind));
    ui->fingerprintLabel->hide();
    ui->fingerprintComboBox->hide();

    connect(ui->doorNameEdit, &QLineEdit::editingFinished, this, [this] {
        if (!updating)
            emit doorNameChanged(getDoorName());
    });
    connect(ui->doorKindComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DoorBasicsWidget::onKindSelected);
    connect(ui->fingerprintComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!updating)
            emit doorFingerprintSettingsChanged(db::DoorFingerprintSettings(0));
    });
    if (vehicleEntryPointAllowed)
        connect(ui->doorVEPCheckBox, &QCheckBox::stateChanged, this, &DoorBasicsWidget::onVehicleEntryPointToggled);
    ui->vehicleEntryPointWrapper->hide();
}

DoorBasicsWidget::~DoorBasicsWidget()
{
    delete ui;
}

db::DoorKind DoorBasicsWidget::getDoorKind() const
{
    return db::intToDoorKind(ui->doorKindComboBox->currentData().toInt());
}

QString DoorBasicsWidget::getDoorName() const
{
    return ui->doorNameEdit->text();
}

QComboBox* DoorBasicsWidget::getFingerprintComboBox() const
{
    return ui->fingerprintComboBox;
}

db::DoorFingerprintSettings DoorBasicsWidget::getFingerprintSettings() const
{
    return db::DoorFingerprintSettings(0);
}

bool DoorBasicsWidget::isVehicleEntryPoint() const
{
    return ui->doorVEPCheckBox->checkState() == Qt::Checked;
}

void DoorBasicsWidget::setHasLprChannel(bool value)
{
    hasLprChannel = value;
}

void DoorBasicsWidget::onDoorNameChanged(QString name)
{
    updating = true;
    ui->doorNameEdit->setText(common::Localizer::localize(name, QStringLiteral("Door name")));
    updating = false;
}

void DoorBasicsWidget::onDoorTypeChanged(QString type)
{
    updating = true;
    ui->doorTypeInfoLabel->setText(QCoreApplication::translate("DoorType", type.toUtf8().constData()));
    updating = false;
    twoWay = type == TwoWay;

    // The box's own index changes while it is refilled go through the kind handling; the host ignores them
    // while it refreshes and sets the kind right after.
    const db::DoorKind previous = getDoorKind();
    fillDoorKinds();
    if (!twoWay && previous == db::DoorKind::Tripod) {
        selectKind(db::DoorKind::Door);
        emit doorKindCorrected(db::DoorKind::Door);
    }
    ui->fingerprintLabel->hide();
    ui->fingerprintComboBox->hide();
}

void DoorBasicsWidget::onDoorKindChanged(db::DoorKind kind)
{
    updating = true;
    if (kind == db::DoorKind::Tripod && !twoWay) {
        selectKind(db::DoorKind::Door);
        showKindIcon(db::DoorKind::Door);
        emit doorKindCorrected(db::DoorKind::Door);
    } else {
        selectKind(kind);
        showKindIcon(kind);
    }
    ui->doorVEPCheckBox->setEnabled(!mayNotBeVehicleEntryPoint(kind));
    updating = false;
}

void DoorBasicsWidget::onDoorVEPChanged(bool isUsableByVehicle)
{
    updating = true;
    ui->doorVEPCheckBox->setChecked(isUsableByVehicle);
    updating = false;
}

void DoorBasicsWidget::onDoorFingerprintSettingsChanged(db::DoorFingerprintSettings settings)
{
    updating = true;
    ui->fingerprintComboBox->setCurrentIndex(ui->fingerprintComboBox->findData(db::toInt(settings)));
    updating = false;
}

void DoorBasicsWidget::fillDoorKinds()
{
    QComboBox* box = ui->doorKindComboBox;
    box->clear();
    for (const db::DoorKind kind : DoorKindHelper::getAllDoorKindValues()) {
        const bool offered = kind != db::DoorKind::Tripod || twoWay;
        box->addItem(kindIcon(kind), offered ? enumText(kind) : tr("%1 (needs 2 readers)").arg(enumText(kind)),
                     db::toInt(kind));
        if (!offered)
            uihelper::disableComboBoxItem(box, box->count() - 1);
    }
}

void DoorBasicsWidget::showKindIcon(db::DoorKind kind)
{
    uihelper::setStyleProperty(ui->iconLabel, "type", doorhelper::getIconForDoorKind(kind), true);
}

void DoorBasicsWidget::selectKind(db::DoorKind kind)
{
    ui->doorKindComboBox->setCurrentIndex(ui->doorKindComboBox->findData(db::toInt(kind)));
}

void DoorBasicsWidget::onKindSelected()
{
    if (updating || ui->doorKindComboBox->currentIndex() < 0)
        return;
    const db::DoorKind kind = getDoorKind();
    showKindIcon(kind);
    if (mayNotBeVehicleEntryPoint(kind)) {
        ui->doorVEPCheckBox->setChecked(false);
        ui->doorVEPCheckBox->setEnabled(false);
        emit doorVEPChanged(false);
    } else {
        ui->doorVEPCheckBox->setEnabled(true);
    }
    emit doorKindChanged(kind);
}

void DoorBasicsWidget::onVehicleEntryPointToggled(int state)
{
    if (updating)
        return;
    const bool isUsableByVehicle = state == Qt::Checked;
    if (!isUsableByVehicle && hasLprChannel
        && ModalMessageBox::exec({QMessageBox::Warning, this, tr("Unmark as vehicle entry point?"),
                                  tr("An LPR is assigned to one of the door's readers. Do you really want to remove "
                                     "this door from vehicle entry points? LPR channel connection will be deleted."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
            == QMessageBox::No) {
        ui->doorVEPCheckBox->setChecked(true);
        return;
    }
    emit doorVEPChanged(isUsableByVehicle);
}

} // namespace sarvik::client
