#include "help/InertTextBrowser.h"

#include <QTextDocument>

namespace sarvik::client {

namespace {

// A document loads what its view leaves unloaded, local files included;
// this one loads nothing.
class InertDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

InertTextBrowser::InertTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new InertDocument(this));
    setOpenLinks(false);
}

InertTextBrowser::~InertTextBrowser() = default;

} // namespace sarvik::client
