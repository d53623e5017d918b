#include "text/ElidedText.h"

#include <QLabel>
#include <QTextDocument>

namespace sarvik::client::uihelper {

QString setTextElided(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    return setTextElided(label, label->width() - 2, text, mode);
}

QString setTextElided(QLabel* label, int width, const QString& text, Qt::TextElideMode mode)
{
    // Eliding measures plain text, so the label shows plain text too.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setToolTip(plainToolTip(text));
    const QString elided = label->fontMetrics().elidedText(text, mode, width);
    label->setText(elided);
    return elided;
}

QString plainToolTip(const QString& text)
{
    // Tool tips render anything that looks like markup; such data is escaped.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace sarvik::client::uihelper
