#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DayOffLimitCorrectionUnit.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace sarvik::db {
class BalanceHandlingConfiguration;
class DayOffType;
class OvertimeType;
} // namespace sarvik::db

namespace sarvik::widgets {
class SecondsSpinBox;
}

namespace sarvik::client {

class EntityManager;

// Edits what happens to a worktime balance at a balance closing: extra
// day-off allowance, overtime, a kept minimum and the remainder. Every
// change goes straight into the given configuration (the caller's own
// instance) and is announced; the caller saves it. Spin boxes show hours
// and minutes; the configuration holds minutes (a day-based day-off limit:
// days).
class PORVANE_CLIENT_CORE_EXPORT BalanceHandlingConfigurationEditor : public QWidget
{
    Q_OBJECT

public:
    using ConfigPtr = std::shared_ptr<db::BalanceHandlingConfiguration>;

    BalanceHandlingConfigurationEditor(std::shared_ptr<EntityManager> entityManager, ConfigPtr config,
                                       db::DayOffLimitCorrectionUnit dayOffUnit, QWidget* parent = nullptr);
    ~BalanceHandlingConfigurationEditor() override;

    // An empty configuration leaves the controls as they are.
    void setConfig(const ConfigPtr& config);
    ConfigPtr config() const { return configuration; }
    // Hours (3) or days (any other value): the texts and the limit's suffix.
    void setDayOffUnit(db::DayOffLimitCorrectionUnit unit);

    // Empty for the "no suitable type" entries.
    std::shared_ptr<db::DayOffType> getSelectedDayOffType() const;
    std::shared_ptr<db::OvertimeType> getSelectedOvertimeType() const;
    bool isDayOffChecked() const;
    bool isOvertimeChecked() const;
    // The type combo boxes.
    QWidget* getDayOffSpinBox() const;
    QWidget* getOvertimeSpinBox() const;

Q_SIGNALS:
    void configChanged(std::shared_ptr<sarvik::db::BalanceHandlingConfiguration> config);

private:
    void buildForm();
    void buildDayOffRows(QGridLayout* grid);
    void buildOvertimeRows(QGridLayout* grid);
    void buildRemainderRows(QGridLayout* grid);
    void setUpDayOff();
    void setUpOvertime();
    void setUpKeepMinimum();
    void setUpRemainder();
    void fillDayOffTypes();
    void fillOvertimeTypes();
    void populate();
    void populateDayOff();
    void populateOvertime();
    bool isHourBased() const;
    QString unitName() const;
    bool canWrite() const;
    void writeDayOffSelection();
    void writeDayOff(const std::shared_ptr<db::DayOffType>& type);
    void refreshDayOffText();
    void writeOvertimeSelection();
    void writeOvertime(const std::shared_ptr<db::OvertimeType>& type);

    std::shared_ptr<EntityManager> entityManager;
    ConfigPtr configuration;
    db::DayOffLimitCorrectionUnit dayOffUnit;
    bool populating = false;

    QCheckBox* convertToDayOffCheckbox = nullptr;
    QComboBox* dayOffTypeComboBox = nullptr;
    widgets::SecondsSpinBox* dayOffUnitSpinBox = nullptr;
    QLabel* dayOffUnitLabel = nullptr;
    QCheckBox* maxDayOffsCheckBox = nullptr;
    QSpinBox* maxDayOffsSpinbox = nullptr;
    QCheckBox* convertToOvertimeCheckbox = nullptr;
    QComboBox* convertOvertimeComboBox = nullptr;
    QLabel* overtimePercentageLabel = nullptr;
    QLabel* overtimeConversionUnitLabel = nullptr;
    QCheckBox* maxConvertToOvertimeCheckbox = nullptr;
    widgets::SecondsSpinBox* maxOvertimeSpinBox = nullptr;
    QLabel* keepMiniumLabel = nullptr;
    widgets::SecondsSpinBox* keepMinimumSpinBox = nullptr;
    QLabel* remainingTimeLabel = nullptr;
    QVBoxLayout* remainingTimeInfoWrapper = nullptr;
    QRadioButton* rollOverBalanceRadioButton = nullptr;
    QRadioButton* discardBalanceRadioButton = nullptr;
};

} // namespace sarvik::client
