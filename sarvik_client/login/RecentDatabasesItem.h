#pragma once

#include "sarvik/common/dto/DatabaseNode.h"

#include <QWidget>

class QAction;

namespace sarvik::client {

namespace Ui {
class RecentDatabasesItem;
}

// One saved connection in the log-in window's list: its kind's icon, name
// and a short description, with remove and connect buttons and a context
// menu.
class RecentDatabasesItem : public QWidget
{
    Q_OBJECT

public:
    RecentDatabasesItem();
    ~RecentDatabasesItem() override;

    void setDatabaseNode(const common::DatabaseNode& node);
    common::DatabaseNode getDatabaseNode() const;
    // What the context menu offers.
    QList<QAction*> contextActions() const;

signals:
    void deleteMe(sarvik::common::DatabaseNode node);
    void showInShell(QString path);
    void connectMe(sarvik::common::DatabaseNode node);

public slots:
    void doConnect();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void confirmRemoval();

    Ui::RecentDatabasesItem* const ui;
    common::DatabaseNode node;
    QAction* const openFileLocationAction;
    QAction* const removeAction;
};

} // namespace sarvik::client
