#pragma once

// Stand-in until the door stages land; removed before they are merged.

#include "sarvik/db/DoorFingerprintSettings.h"
#include "sarvik/db/DoorKind.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QCheckBox;

namespace sarvik::client {

class DoorBasicsWidget : public QWidget
{
    Q_OBJECT

public:
    DoorBasicsWidget(int doorNumber, bool vehicleEntryPointAllowed, QWidget* parent = nullptr);

    db::DoorKind getDoorKind() const;
    QString getDoorName() const;
    QComboBox* getFingerprintComboBox() const;
    db::DoorFingerprintSettings getFingerprintSettings() const;
    bool isVehicleEntryPoint() const;
    void setHasLprChannel(bool has);

signals:
    void doorNameChanged(QString name);
    void doorKindChanged(db::DoorKind kind);
    void doorKindCorrected(db::DoorKind kind);
    void doorVEPChanged(bool isUsableByVehicle);
    void doorFingerprintSettingsChanged(db::DoorFingerprintSettings settings);
    void doorFingerprintSettingsCorrected(db::DoorFingerprintSettings settings);

public slots:
    void onDoorNameChanged(QString name);
    void onDoorTypeChanged(QString type);
    void onDoorKindChanged(db::DoorKind kind);
    void onDoorVEPChanged(bool isUsableByVehicle);
    void onDoorFingerprintSettingsChanged(db::DoorFingerprintSettings settings);

private:
    QLineEdit* name;
    QComboBox* kind;
    QComboBox* fingerprint;
    QCheckBox* vehicle;
    bool updating = false;
};

} // namespace sarvik::client
