#include "settings/controllereditor/DoorBasicsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace sarvik::client {

DoorBasicsWidget::DoorBasicsWidget(int doorNumber, bool vehicleEntryPointAllowed, QWidget* parent)
    : QWidget(parent), name(new QLineEdit(this)), kind(new QComboBox(this)), fingerprint(new QComboBox(this)),
      vehicle(new QCheckBox(this))
{
    setObjectName(QStringLiteral("doorBasics%1").arg(doorNumber));
    name->setObjectName(QStringLiteral("doorNameEdit"));
    kind->setObjectName(QStringLiteral("doorKindComboBox"));
    fingerprint->setObjectName(QStringLiteral("fingerprintComboBox"));
    vehicle->setObjectName(QStringLiteral("doorVEPCheckBox"));
    auto* layout = new QHBoxLayout(this);
    for (QWidget* each : {static_cast<QWidget*>(name), static_cast<QWidget*>(kind), static_cast<QWidget*>(fingerprint),
                          static_cast<QWidget*>(vehicle)})
        layout->addWidget(each);
    for (const auto each : {db::DoorKind::Door, db::DoorKind::Gate, db::DoorKind::Tripod, db::DoorKind::Barrier})
        kind->addItem(db::getDescription(each), int(each));
    fingerprint->hide();
    vehicle->setVisible(vehicleEntryPointAllowed);
    connect(name, &QLineEdit::editingFinished, this, [this] {
        if (!updating)
            emit doorNameChanged(getDoorName());
    });
    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!updating)
            emit doorKindChanged(getDoorKind());
    });
    connect(vehicle, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating)
            emit doorVEPChanged(on);
    });
}

db::DoorKind DoorBasicsWidget::getDoorKind() const
{
    return db::intToDoorKind(kind->currentData().toInt());
}

QString DoorBasicsWidget::getDoorName() const
{
    return name->text();
}

QComboBox* DoorBasicsWidget::getFingerprintComboBox() const
{
    return fingerprint;
}

db::DoorFingerprintSettings DoorBasicsWidget::getFingerprintSettings() const
{
    return db::DoorFingerprintSettings::NoFingerprint;
}

bool DoorBasicsWidget::isVehicleEntryPoint() const
{
    return vehicle->isChecked();
}

void DoorBasicsWidget::setHasLprChannel(bool) {}

void DoorBasicsWidget::onDoorNameChanged(QString text)
{
    updating = true;
    name->setText(text);
    updating = false;
}

void DoorBasicsWidget::onDoorTypeChanged(QString) {}

void DoorBasicsWidget::onDoorKindChanged(db::DoorKind value)
{
    updating = true;
    kind->setCurrentIndex(kind->findData(int(value)));
    updating = false;
}

void DoorBasicsWidget::onDoorVEPChanged(bool on)
{
    updating = true;
    vehicle->setChecked(on);
    updating = false;
}

void DoorBasicsWidget::onDoorFingerprintSettingsChanged(db::DoorFingerprintSettings) {}

} // namespace sarvik::client
