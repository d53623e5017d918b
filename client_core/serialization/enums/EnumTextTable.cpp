/*
 * Converts between an enumeration's number and its text by searching the entry table. Simple
 * tables are handled directly in toText and fromText; the flag kinds go through flagsText and
 * flagsValue, which join and split names at the bar.
 */
#include "serialization/enums/EnumTextTable.h"

#include <algorithm>

namespace sarvik::client::core {

std::string EnumTextTable::toText(int value) const
{
    if (_kind != Kind::Simple)
        return flagsText(value);
    // Most tables number their values from 0 without gaps.
    if (value >= 0 && std::size_t(value) < _count && _entries[value].value == value)
        return std::string(_entries[value].text);
    const auto it = std::find_if(begin(), end(), [value](const Entry& e) { return e.value == value; });
    return it != end() ? std::string(it->text) : std::string();
}

bool EnumTextTable::fromText(std::string_view text, int& value) const
{
    if (_kind != Kind::Simple) {
        value = flagsValue(text);
        return true;
    }
    const auto it = std::find_if(begin(), end(), [text](const Entry& e) { return e.text == text; });
    if (it == end())
        return false;
    value = it->value;
    return true;
}

std::string EnumTextTable::flagsText(int value) const
{
    std::string text(_kind == Kind::FlagsLedByNone ? "None" : "");
    for (const Entry& e : *this) {
        // A zero entry is skipped because its test would hold for any value. With A = 1, B = 2 and
        // Both = 3, value 1 gives "A" and value 3 gives "A|B|Both".
        if (e.value == 0 || (value & e.value) != e.value)
            continue;
        if (!text.empty())
            text += '|';
        text += e.text;
    }
    return text;
}

int EnumTextTable::flagsValue(std::string_view text) const
{
    int value = 0;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        const auto it = std::find_if(begin(), end(), [piece](const Entry& e) { return e.text == piece; });
        if (it != end())
            value |= it->value;
        // Without a bar the rest must be emptied explicitly: npos + 1 wraps to 0, so substr would
        // return the same piece and the loop would never end.
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    return value;
}

} // namespace sarvik::client::core
