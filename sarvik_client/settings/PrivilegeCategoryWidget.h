#pragma once

#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QList>
#include <QWidget>

namespace sarvik::client {

class ImageLabel;
class PrivilegeWidget;

namespace Ui {
class PrivilegeCategoryWidget;
}

// A main menu's row of the privilege matrix: its buttons set every page row
// added to it at once (rows that cannot take the level keep theirs), and show
// a level only while all rows hold it. Collapsing is only shown here; the
// groups tab hides and shows the rows.
class PrivilegeCategoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PrivilegeCategoryWidget(QWidget* parent = nullptr);
    ~PrivilegeCategoryWidget() override;

    void setName(const QString& name);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const;
    void setMaxAccessLevel(db::AdminPrivilegeAccessLevel highest, bool editable);
    db::AdminPrivilegeAccessLevel maxAccessLevel() const;
    // The rows are not owned; a link goes with the row it targets.
    void addPrivilegeWidget(PrivilegeWidget* row);

public Q_SLOTS:
    void updateRadioButton();

private:
    QList<PrivilegeWidget*> rows;
    Ui::PrivilegeCategoryWidget* ui;
    bool collapsed = false;
    ImageLabel* arrow;
    int highest = int(db::AdminPrivilegeAccessLevel::NoAccess);
    bool summarising = false;
};

} // namespace sarvik::client
