#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/WeekdayType.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

namespace sarvik::client {

class EntityManager;

namespace core {
class ISettingsCache;
}

// A row of day check boxes, the seven weekdays from the first day of the
// week followed by the custom day types the entity manager holds, with an
// optional quick selection. The selection is a weekday mask. A wide widget
// names the days in full; more than one custom day type moves them into a
// popup behind a button. Hidden and disabled days keep their state whatever
// the quick selection does. Reads the first day of the week and the workdays
// from the session's settings.
class PORVANE_CLIENT_CORE_EXPORT DaySelectorWidget : public QWidget
{
    Q_OBJECT

public:
    using WeekdayType = db::WeekdayType;

    // The week starts on the first day that settingsCache holds.
    DaySelectorWidget(std::shared_ptr<EntityManager> manager, const QString& header,
                      std::shared_ptr<core::ISettingsCache> settingsCache, QWidget* parent = nullptr);
    ~DaySelectorWidget() override;

    // The checked days of the week list.
    uint getSelectedWeekdays() const;
    // Checks exactly the existing days of the mask; announces a change once.
    void setSelectedWeekdays(uint mask);
    // Only the days that exist now are kept: a custom day type made later
    // stays disabled (hidden) until the mask is set again.
    void setEnabledWeekdays(uint mask);
    void setVisibleWeekdays(uint mask);
    void setFirstDayOfWeek(WeekdayType day);
    void setEditEnabled(bool enabled);
    void setHeaders(bool shown);
    void showQuickSelection(bool shown);
    QComboBox* quickSelector() const;

    // Each override set to true clears its partner.
    void forceLongNames(bool force);
    void forceShortNames(bool force);
    void forceAdditional(bool force);
    void forceCustomCheckBoxes(bool force);

    // Five check boxes per line, in the order of their day bits.
    void initTwoLineLayout();

public Q_SLOTS:
    // Adds the day to the selection; never removes one.
    void selectDay(sarvik::db::WeekdayType weekday);
    QString getPopupHeader() const;
    void setPopupHeader(const QString& value);

Q_SIGNALS:
    void selectedDaysChanged(uint mask);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onAdditionalButtonClicked();
    void onCheckBoxToggled();
    void onQuicSelectionChanged();

private:
    enum QuickSelection {
        None = 0,
        All = 1,
        Workdays = 2,
        Restdays = 3,
        Custom = 4,
    };

    void buildForm();
    void selectViewMode();
    void reconfigureUi();
    void placeCheckBoxes(const QList<WeekdayType>& week);
    uint createDayMak() const;
    void updateQickSelector();
    uint quickSelectionMask(int entry) const;
    QList<WeekdayType> weekList() const;
    uint workdays() const;
    uint restdays() const;
    bool longNames() const { return viewMode >= 2; }
    bool customInline() const { return viewMode % 2 == 1; }
    QString dayName(WeekdayType day) const;
    void updateHeaderLabels();

    std::shared_ptr<EntityManager> manager;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    QString header;
    QString popupHeader;
    QMap<WeekdayType, QCheckBox*> checkBoxes;
    WeekdayType firstDayOfWeek = WeekdayType::Monday;
    uint enabledMask = 4095;
    uint visibleMask = 4095;
    int lastWidth = 0;
    // 2 x long names + custom days inline.
    int viewMode = 3;
    bool initialized = false;
    bool longNamesForced = false;
    bool shortNamesForced = false;
    bool additionalForced = false;
    bool customCheckBoxesForced = false;
    bool quickSelectionShown = false;
    bool headersShown = true;
    bool twoLines = false;
    bool updating = false;
    bool editEnabled = true;

    QLabel* weekdaysLabel = nullptr;
    QLabel* quickSelectLabel = nullptr;
    QFrame* checkBoxWrapper = nullptr;
    QGridLayout* chkGrid = nullptr;
    QPushButton* additionalButton = nullptr;
    QComboBox* quickSelectorBox = nullptr;
};

} // namespace sarvik::client
