#pragma once

#include <QTextBrowser>

namespace sarvik::client {

// Rich text that only shows: links are not followed and nothing the markup
// names (images, style sheets) is loaded, wherever it points.
class InertTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit InertTextBrowser(QWidget* parent = nullptr);
    ~InertTextBrowser() override;
};

} // namespace sarvik::client
