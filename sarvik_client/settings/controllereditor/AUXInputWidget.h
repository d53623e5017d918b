#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QComboBox;

namespace sarvik::db {
class ACU;
class DisasterPlan;
class Door;
class MasterlockConfigACU;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

namespace Ui {
class AUXInputWidget;
}

// Edits the standard state of one AUX input of the controller (disabled,
// normally open, normally closed) and says what uses the input. While
// something uses it, "Disabled" cannot be chosen. Every choice is written
// into the controller at once.
class AUXInputWidget : public QWidget
{
    Q_OBJECT

public:
    // auxIndex 0 edits input 1, 1 input 2.
    AUXInputWidget(std::shared_ptr<db::ACU> acu, int auxIndex, QWidget* parent = nullptr);
    ~AUXInputWidget() override;

    // The box the host's rules mark.
    QComboBox* getComboBox() const;

    // One use of the input each. The status line shows the last use told,
    // except that do-not-disturb readers add up; a use with used false
    // changes no text but still keeps "Disabled" from being chosen.
    void setRandomCheckingInfo(bool used, bool releaseSignal, std::shared_ptr<db::Door> door);
    void setDisasterPlanInfo(bool used, std::shared_ptr<db::DisasterPlan> plan);
    void addDoNotDisturbReader(bool used, std::shared_ptr<db::Reader> reader);
    void setMasterlockInfo(bool used, std::shared_ptr<db::MasterlockConfigACU> config);

private:
    void writeBack();
    void showUse(bool used, const QString& text);

    Ui::AUXInputWidget* const ui;
    std::shared_ptr<db::ACU> acu;
    const int auxIndex;
    QList<std::shared_ptr<db::Reader>> doNotDisturbReaders;
};

} // namespace sarvik::client
