#pragma once

#include <QTreeView>

namespace sarvik::client {

// The page's departments tree.
class DepartmentsTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit DepartmentsTreeView(QWidget* parent = nullptr);
    ~DepartmentsTreeView() override;
};

} // namespace sarvik::client
