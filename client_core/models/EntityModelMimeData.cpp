#include "models/EntityModelMimeData.h"

#include <QStringList>

namespace sarvik::client::core {

namespace {

const QChar escapeChar(u'\\');

QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == escapeChar || c == u';' || c == u':' || c == u'|')
            result.append(escapeChar);
        result.append(c);
    }
    return result;
}

// Splits at the separators that no backslash escapes; the parts keep their
// escapes. False for a dangling backslash at the end.
bool splitEscaped(const QString& text, QChar separator, QStringList& parts)
{
    parts.clear();
    QString part;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == escapeChar) {
            if (i + 1 == text.size())
                return false;
            part.append(c).append(text.at(++i));
        } else if (c == separator) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    parts.append(part);
    return true;
}

QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        result.append(text.at(i) == escapeChar && i + 1 < text.size() ? text.at(++i) : text.at(i));
    return result;
}

bool toInt(const QString& field, int& value)
{
    bool ok = false;
    value = field.toInt(&ok, 10);
    return ok;
}

bool parseEntry(const QString& entry, EntityModelMimeData::Entry& result)
{
    QStringList fields;
    if (!splitEscaped(entry, u':', fields) || fields.size() != 3)
        return false;
    if (fields.at(0) == QLatin1String("E")) {
        result.isEntity = true;
        return toInt(fields.at(1), result.entityType) && toInt(fields.at(2), result.id);
    }
    if (fields.at(0) != QLatin1String("A") || !toInt(fields.at(1), result.id))
        return false;
    QStringList texts;
    if (!splitEscaped(fields.at(2), u'|', texts))
        return false;
    for (const QString& text : qAsConst(texts))
        result.texts.append(unescaped(text));
    return true;
}

} // namespace

QString EntityModelMimeData::mimeType()
{
    return QStringLiteral("application/sarvik.client.entitymodelitem");
}

void EntityModelMimeData::appendEntity(int entityType, int id)
{
    appendEntry(QStringLiteral("E:%1:%2").arg(entityType).arg(id));
}

void EntityModelMimeData::appendAuxItem(int id, const QList<QString>& texts)
{
    QStringList escapedTexts;
    for (const QString& text : texts)
        escapedTexts.append(escaped(text));
    appendEntry(QStringLiteral("A:%1:").arg(id) + escapedTexts.join(u'|'));
}

void EntityModelMimeData::appendEntry(const QString& entry)
{
    QString payload = QString::fromUtf8(data(mimeType()));
    if (!payload.isEmpty())
        payload.append(u';');
    setData(mimeType(), payload.append(entry).toUtf8());
}

QList<EntityModelMimeData::Entry> EntityModelMimeData::read(const QMimeData* mime)
{
    if (!qobject_cast<const EntityModelMimeData*>(mime))
        return {};
    return parse(QString::fromUtf8(mime->data(mimeType())));
}

QList<EntityModelMimeData::Entry> EntityModelMimeData::parse(const QString& payload, bool* ok)
{
    QList<Entry> entries;
    QStringList parts;
    bool valid = splitEscaped(payload, u';', parts);
    if (payload.isEmpty())
        parts.clear();
    for (int i = 0; valid && i < parts.size(); ++i) {
        Entry entry;
        valid = parseEntry(parts.at(i), entry);
        entries.append(entry);
    }
    if (ok)
        *ok = valid;
    return valid ? entries : QList<Entry>();
}

} // namespace sarvik::client::core
