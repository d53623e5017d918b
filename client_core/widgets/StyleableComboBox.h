#pragma once

#include "porvane_client_core_export.h"

#include <QComboBox>

namespace sarvik::client {

// A combo box whose popup items the style sheets reach: a plain combo box
// draws them with its own delegate, which ignores item rules.
class PORVANE_CLIENT_CORE_EXPORT StyleableComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit StyleableComboBox(QWidget* parent = nullptr);
    ~StyleableComboBox() override;
};

} // namespace sarvik::client
