#pragma once

#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class QRadioButton;

namespace sarvik::db {
class AdminPrivilege;
}

namespace sarvik::client {

namespace Ui {
class PrivilegeWidget;
}

// One page's row of the privilege matrix: three level buttons over one
// privilege record of the group, which a click writes at once; the record
// belongs to the groups tab's entity manager, whose save takes it from there.
class PrivilegeWidget : public QWidget
{
    Q_OBJECT

public:
    using Descriptions = QMap<db::AdminPrivilegeAccessLevel, QString>;

    explicit PrivilegeWidget(QWidget* parent = nullptr);
    ~PrivilegeWidget() override;

    // Binds the row; levels above highest, and every level when not
    // editable, cannot be chosen. The checked button shows the record's level.
    void setPrivilege(const QString& name, std::shared_ptr<db::AdminPrivilege> privilege,
                      db::AdminPrivilegeAccessLevel highest, bool editable, Descriptions descriptions);

    QRadioButton* noAccessButton() const;
    QRadioButton* readAccessButton() const;
    QRadioButton* fullAccessButton() const;

private:
    void onLevelClicked();
    void showDescription();

    Ui::PrivilegeWidget* ui;
    std::shared_ptr<db::AdminPrivilege> privilege;
    Descriptions descriptions;
    // Showing the record's level, not choosing one.
    bool binding = false;
};

// The buttons of a row or category that can be chosen up to highest; none
// when not editable. An unknown level changes nothing. Shared by both rows.
void enableLevelButtons(QRadioButton* noAccess, QRadioButton* readAccess, QRadioButton* fullAccess, int highest,
                        bool editable);

} // namespace sarvik::client
