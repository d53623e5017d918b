#include "users/DepartmentsTreeView.h"

namespace sarvik::client {

DepartmentsTreeView::DepartmentsTreeView(QWidget* parent) : QTreeView(parent) {}

DepartmentsTreeView::~DepartmentsTreeView() = default;

} // namespace sarvik::client
