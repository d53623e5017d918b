#pragma once

#include "widgets/SizeableTableView.h"

#include <QModelIndexList>
#include <QPair>
#include <QString>

namespace sarvik::client {

// The page's members table: its drags move users onto departments.
class MembersTableView : public core::SizeableTableView
{
    Q_OBJECT

public:
    explicit MembersTableView(QWidget* parent = nullptr);
    ~MembersTableView() override;

    // The label and the icon path a drag of these rows shows.
    static QPair<QString, QString> dragDecoration(const QModelIndexList& rows);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

} // namespace sarvik::client
