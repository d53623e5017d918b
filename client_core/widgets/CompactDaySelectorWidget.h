#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/WeekdayType.h"

#include <QWidget>

#include <memory>

namespace sarvik::client {

namespace Ui {
class CompactDaySelectorWidget;
}

class EntityManager;

// A one-line day selector: the selected days as a short text (when the
// layout shows it) and a button that opens a pop-up with one check box per
// day of the week and per custom day type of the entity manager. The
// selection is a weekday mask; closing the pop-up announces it.
class PORVANE_CLIENT_CORE_EXPORT CompactDaySelectorWidget : public QWidget
{
    Q_OBJECT

public:
    enum Layout {
        ButtonOnly = 0,
        LabelAndButton = 1,
    };

    // Monday to Friday.
    static const int weekdays;

    // Without form until initialize.
    explicit CompactDaySelectorWidget(QWidget* parent = nullptr);
    CompactDaySelectorWidget(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay,
                             QWidget* parent = nullptr);
    CompactDaySelectorWidget(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay, Layout layout,
                             QWidget* parent = nullptr);
    ~CompactDaySelectorWidget() override;

    // Resets the selection to Monday to Friday and builds the form.
    void initialize(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay, Layout layout);

    int getSelectionAsInt() const { return selection; }
    db::WeekdayType getSelectionAsWeekdayType() const { return db::WeekdayType(selection); }
    // Replaces the selection without a signal.
    void setSelectedDayMask(int mask);
    void setSelectedDayMask(db::WeekdayType mask);

    void setFormat(const Layout& layout);
    Layout getFormat() const { return layout; }

Q_SIGNALS:
    void popupClicked();
    void daySelectionChanged(int mask);

private Q_SLOTS:
    void onPopupClicked();

private:
    static constexpr int popupWidth = 300;
    static constexpr int popupRowHeight = 34;

    void buildForm();
    void updateSelectedDaysLabel();

    std::unique_ptr<Ui::CompactDaySelectorWidget> ui;
    std::shared_ptr<EntityManager> manager;
    db::WeekdayType firstDay = db::WeekdayType::Monday;
    Layout layout = ButtonOnly;
    int selection = weekdays;
};

} // namespace sarvik::client
