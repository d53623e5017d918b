#pragma once

#include "porvane_client_core_export.h"

#include <QLabel>

namespace sarvik::client {

// Shows its full text cut at the right with an ellipsis to fit its width.
class PORVANE_CLIENT_CORE_EXPORT ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString getFullText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showElided(int width);

    QString fullText;
};

} // namespace sarvik::client
