/*
 * Collects a tool tip in one string, which the add and tag calls extend through append, where the
 * skip flag takes effect. Texts, dates and times given to add are escaped there, while tag calls
 * and raw add their markup untouched. Paragraphs are counted as they open and close, so that
 * toString can close those left open. Other tags are not counted: the chain has to close them
 * itself.
 */
#include "text/HTMLTooltipBuilder.h"

#include "sarvik/common/Localizer.h"

namespace sarvik::client {

namespace {

QString preParagraph()
{
    return QStringLiteral("<p style='white-space:pre'>");
}

QString closeParagraph()
{
    return QStringLiteral("</p>");
}

// The joined text goes through the escaping add, so characters that come from the caller's format
// are escaped as well.
QString range(const QString& from, const QString& to)
{
    return from + QStringLiteral(" - ") + to;
}

} // namespace

HTMLTooltipBuilder::HTMLTooltipBuilder(InitParagraph init)
{
    if (init == PreParagraph)
        paragraph(false);
}

// Returns a builder by value, while the chained calls return references to it: a reference kept
// from a chain on this temporary dangles after the statement.
HTMLTooltipBuilder HTMLTooltipBuilder::initBuilder(InitParagraph init)
{
    return HTMLTooltipBuilder(init);
}

// The flag leaves out only the text; the caller's arguments are evaluated and formatted all the
// same.
HTMLTooltipBuilder& HTMLTooltipBuilder::append(const QString& markup, bool skip)
{
    if (!skip)
        html += markup;
    return *this;
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(int value, bool skip)
{
    return append(QString::number(value), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(QString text, bool skip)
{
    return append(text.toHtmlEscaped(), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(QDateTime value, QString format, bool skip)
{
    return add(value.toString(format), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(QDateTime from, QDateTime to, QString format, bool skip)
{
    return add(range(from.toString(format), to.toString(format)), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(QTime value, QString format, bool skip)
{
    return add(value.toString(format), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::add(QTime from, QTime to, QString format, bool skip)
{
    return add(range(from.toString(format), to.toString(format)), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::raw(QString markup, bool skip)
{
    return append(markup, skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::b(bool skip)
{
    return append(QStringLiteral("<b>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::_b(bool skip)
{
    return append(QStringLiteral("</b>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::i(bool skip)
{
    return append(QStringLiteral("<i>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::_i(bool skip)
{
    return append(QStringLiteral("</i>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::del(bool skip)
{
    return append(QStringLiteral("<del>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::_del(bool skip)
{
    return append(QStringLiteral("</del>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::color(QColor color, bool skip)
{
    // name() gives the form #rrggbb without the alpha, so opaque and half-transparent red both
    // become #ff0000.
    return append(QStringLiteral("<font color=%1>").arg(color.name()), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::_color(bool skip)
{
    return append(QStringLiteral("</font>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::br(bool skip)
{
    return append(QStringLiteral("<br/>"), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::paragraph(bool plain, bool skip)
{
    // Counted only when the tag is really added; otherwise toString would close a paragraph that
    // never opened.
    if (!skip)
        ++openParagraphs;
    return append(plain ? QStringLiteral("<p>") : preParagraph(), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::_paragraph(bool skip)
{
    if (!skip)
        --openParagraphs;
    return append(closeParagraph(), skip);
}

HTMLTooltipBuilder& HTMLTooltipBuilder::localize(QString context)
{
    // Works on everything built so far, markup and added data included; what is added afterwards
    // is not localized.
    html = common::Localizer::localize(html, context);
    return *this;
}

QString HTMLTooltipBuilder::toString()
{
    // Runs the count down to 0, so a second call appends nothing: with two paragraphs open, the
    // first call adds two closing tags and the next none.
    for (; openParagraphs > 0; --openParagraphs)
        html += closeParagraph();
    return html;
}

} // namespace sarvik::client
