#include "help/InertTextBrowser.h"

namespace sarvik::client {

InertTextBrowser::InertTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

InertTextBrowser::~InertTextBrowser() = default;

QVariant InertTextBrowser::loadResource(int, const QUrl&)
{
    return {};
}

} // namespace sarvik::client
