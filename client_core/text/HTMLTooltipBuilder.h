#pragma once

#include "porvane_client_core_export.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace sarvik::client {

// Builds rich-text tool tips by chained calls. Every call but localize and
// toString takes a last flag that, when true, skips the call, so one chain
// serves every case. Texts given to add are HTML-escaped (they often come
// from the database); markup goes in only through the tag calls and raw.
class PORVANE_CLIENT_CORE_EXPORT HTMLTooltipBuilder
{
public:
    // PreParagraph starts inside an open pre-formatted paragraph; any other
    // value starts empty.
    enum InitParagraph { PreParagraph = 0, NoParagraph = 1 };

    static HTMLTooltipBuilder initBuilder(InitParagraph init = PreParagraph);

    HTMLTooltipBuilder& add(int value, bool skip = false);
    HTMLTooltipBuilder& add(QString text, bool skip = false);
    HTMLTooltipBuilder& add(QDateTime value, QString format, bool skip = false);
    HTMLTooltipBuilder& add(QDateTime from, QDateTime to, QString format, bool skip = false);
    HTMLTooltipBuilder& add(QTime value, QString format, bool skip = false);
    HTMLTooltipBuilder& add(QTime from, QTime to, QString format, bool skip = false);
    // Markup the caller wrote itself, appended as it is. Never pass stored
    // or typed texts here.
    HTMLTooltipBuilder& raw(QString markup, bool skip = false);

    HTMLTooltipBuilder& b(bool skip = false);
    HTMLTooltipBuilder& _b(bool skip = false);
    HTMLTooltipBuilder& i(bool skip = false);
    HTMLTooltipBuilder& _i(bool skip = false);
    HTMLTooltipBuilder& del(bool skip = false);
    HTMLTooltipBuilder& _del(bool skip = false);
    HTMLTooltipBuilder& color(QColor color, bool skip = false);
    HTMLTooltipBuilder& _color(bool skip = false);
    HTMLTooltipBuilder& br(bool skip = false);
    // "<p>" when plain, else a pre-formatted paragraph.
    HTMLTooltipBuilder& paragraph(bool plain, bool skip = false);
    HTMLTooltipBuilder& _paragraph(bool skip = false);

    // Replaces the text built so far by its localized form.
    HTMLTooltipBuilder& localize(QString context);
    // Closes the paragraphs still open, then gives the text; later calls
    // give the same text.
    QString toString();

private:
    explicit HTMLTooltipBuilder(InitParagraph init = PreParagraph);

    HTMLTooltipBuilder& append(const QString& markup, bool skip);

    // Opened and not closed yet; goes below 0 when more are closed.
    int openParagraphs = 0;
    QString html;
};

} // namespace sarvik::client
