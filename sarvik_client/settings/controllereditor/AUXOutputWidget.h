#pragma once

#include <QDateTime>
#include <QMap>
#include <QWidget>

#include <memory>

class QComboBox;

namespace sarvik::db {
class ACU;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class AUXOutputWidget;
}

// Edits what drives one AUX relay of the controller: its function, the AUX
// input, doors or readers it listens to, its activation time, probability or
// periodic schedule, and whether it creates events. Every change is written
// into the controller at once; the controller holds the setting, the widget
// nothing beyond its form.
class AUXOutputWidget : public QWidget
{
    Q_OBJECT

public:
    // auxIndex 0 edits relay 1, 1 relay 2. Loading writes nothing into the
    // controller. The flag is kept for the callers' sake and read by nobody.
    AUXOutputWidget(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu, int auxIndex, bool flag,
                    QWidget* parent = nullptr);
    ~AUXOutputWidget() override;

    QString getOutputHeaderText() const;
    // 0 while the list has no current item (a stored function it does not offer).
    int getOutputFunction() const;
    QString getOutputFunctionText() const;
    // Bits 8-15 of the relay word for the chosen function and sources.
    int getFunctionParameter() const;
    // Bit n-1 for each reader number n of the chosen door (single-door
    // functions) or of the checked doors.
    int getDoorReaderMask() const;
    // Bit n-1 for each checked reader with number n.
    int getSelectedReaderMask() const;
    QComboBox* getAuxFollowComboBox() const;

    // Shows the fields of the chosen function.
    void updateOutputControls();
    // The detail columns; the event box shows for every function but Disabled.
    void setColumnsVisible(bool showSelector, bool showTimed, bool showProbability);
    static void fillTimeUnits(QComboBox* box);

    int composeRelayConfig() const;
    QDateTime composeBaseTime() const;
    int composeSchedule() const;

    // Bits 0-7 of the stored word of relay 1 (relay 1) or relay 2 (any other).
    static int storedOutputFunction(const std::shared_ptr<db::ACU>& acu, int relay);
    // 1 when bit 8 of that word is set, else 2 when bit 9 is, else 0.
    static int storedFollowedAuxInput(const std::shared_ptr<db::ACU>& acu, int relay);

    // The function groups that the stage's rules share with the widget.
    static bool isInputFunction(int function);
    static bool isDoorFunction(int function);
    static bool isDoorListFunction(int function);
    static bool isReaderFunction(int function);
    // Functions whose bits 16-31 carry the activation time.
    static bool isTimedFunction(int function);

public Q_SLOTS:
    // The change handler of every field: writes the relay's base time,
    // schedule and word, in this order, and announces the change.
    void applyToController();

Q_SIGNALS:
    // Declared for the callers; never emitted.
    void inputConfigurationChanged(std::shared_ptr<db::ACU> acu, int auxIndex);
    void outputConfigurationChanged(std::shared_ptr<db::ACU> acu, int auxIndex);

private:
    void fillLists();
    void createSelectors();
    void loadStoredSetting();
    void loadSources(int function, int mask);
    void connectFields();
    void onEventToggled(bool checked);
    int relayConfig() const;

    Ui::AUXOutputWidget* const ui;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<db::ACU> acu;
    const int auxIndex;
    [[maybe_unused]] const bool flag;
    core::CheckableEntityModel* doorModel = nullptr;
    core::CheckableEntityModel* readerModel = nullptr;
    core::EntitySelector* doorSelector = nullptr;
    core::EntitySelector* readerSelector = nullptr;
    QMap<int, std::shared_ptr<db::Reader>> readersByNumber;
    QMap<int, int> headcountAreaGroups;
    int selectedHeadcountArea = 0;
};

} // namespace sarvik::client
