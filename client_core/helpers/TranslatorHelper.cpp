#include "helpers/TranslatorHelper.h"

#include <QHash>

namespace sarvik::client {

namespace {

const QHash<QChar, QString>& foldingTable()
{
    static const QHash<QChar, QString> table = [] {
        // Each group of letters and what each of them becomes.
        const std::pair<const char16_t*, const char*> groups[] = {
            {u"Š", "S"},    {u"Œ", "OE"},     {u"Ž", "Z"},      {u"š", "s"},      {u"œ", "oe"},   {u"ž", "z"},
            {u"Ÿ¥", "Y"},   {u"µ", "u"},      {u"ÀÁÂÃÄÅ", "A"}, {u"Æ", "AE"},     {u"Ç", "C"},    {u"ÈÉÊË", "E"},
            {u"ÌÍÎÏ", "I"}, {u"Ð", "D"},      {u"Ñ", "N"},      {u"ÒÓÔÕÖØ", "O"}, {u"ÙÚÛÜ", "U"}, {u"Ý", "Y"},
            {u"ß", "s"},    {u"àáâãäå", "a"}, {u"æ", "ae"},     {u"ç", "c"},      {u"èéêë", "e"}, {u"ìíîï", "i"},
            {u"ð", "o"},    {u"ñ", "n"},      {u"òóôõöø", "o"}, {u"ùúûü", "u"},   {u"ýÿ", "y"},
        };
        QHash<QChar, QString> built;
        for (const auto& [letters, plain] : groups) {
            for (const char16_t* c = letters; *c; ++c)
                built.insert(QChar(*c), QString::fromLatin1(plain));
        }
        Q_ASSERT(built.size() == 69);
        return built;
    }();
    return table;
}

} // namespace

QString TranslatorHelper::removeAccents(const QString& text)
{
    const auto& table = foldingTable();
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        const auto found = table.constFind(c);
        if (found == table.constEnd())
            folded += c;
        else
            folded += *found;
    }
    return folded;
}

} // namespace sarvik::client
