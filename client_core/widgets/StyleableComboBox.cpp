/*
 * Installs a QStyledItemDelegate that the combo box owns, so both are destroyed together.
 */
#include "widgets/StyleableComboBox.h"

#include <QStyledItemDelegate>

namespace sarvik::client {

StyleableComboBox::StyleableComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new QStyledItemDelegate(this));
}

StyleableComboBox::~StyleableComboBox() = default;

} // namespace sarvik::client
