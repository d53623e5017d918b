#pragma once

#include "sarvik/db/DoorFingerprintSettings.h"
#include "sarvik/db/DoorKind.h"

#include <QWidget>

class QComboBox;

namespace sarvik::client {

namespace Ui {
class DoorBasicsWidget;
}

// One door of a controller on the doors stage: name, type, kind and the vehicle entry point mark. A view with
// signals: the host pushes the door's values through the slots and writes the operator's edits into the door
// when a signal arrives, reading the values back through the getters.
class DoorBasicsWidget : public QWidget
{
    Q_OBJECT

public:
    DoorBasicsWidget(int doorNumber, bool vehicleEntryPointAllowed, QWidget* parent);
    ~DoorBasicsWidget() override;

    sarvik::db::DoorKind getDoorKind() const;
    QString getDoorName() const;
    QComboBox* getFingerprintComboBox() const;
    // The fingerprint choice is not offered yet: always no fingerprint.
    sarvik::db::DoorFingerprintSettings getFingerprintSettings() const;
    bool isVehicleEntryPoint() const;
    // Whether a reader of the door is linked to a number-plate (LPR) channel.
    void setHasLprChannel(bool value);

signals:
    void doorNameChanged(QString name);
    void doorKindChanged(sarvik::db::DoorKind kind);
    void doorKindCorrected(sarvik::db::DoorKind kind);
    void doorVEPChanged(bool isUsableByVehicle);
    void doorFingerprintSettingsChanged(sarvik::db::DoorFingerprintSettings settings);
    void doorFingerprintSettingsCorrected(sarvik::db::DoorFingerprintSettings settings);

public slots:
    void onDoorNameChanged(QString name);
    // "One-way" or "Two-way"; a one-way door cannot be a tripod.
    void onDoorTypeChanged(QString type);
    void onDoorKindChanged(sarvik::db::DoorKind kind);
    void onDoorVEPChanged(bool isUsableByVehicle);
    void onDoorFingerprintSettingsChanged(sarvik::db::DoorFingerprintSettings settings);

private:
    void fillDoorKinds();
    void showKindIcon(sarvik::db::DoorKind kind);
    void selectKind(sarvik::db::DoorKind kind);
    void onKindSelected();
    void onVehicleEntryPointToggled(int state);

    Ui::DoorBasicsWidget* ui;
    int doorNumber;
    bool updating = false;
    bool twoWay = false;
    bool vehicleEntryPointAllowed;
    bool hasLprChannel = false;
};

} // namespace sarvik::client
