#pragma once

#include "porvane_client_core_export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sarvik::client::core {

// The texts under which the values of one service enumeration travel in JSON.
// A simple enumeration writes the one text of its value ("" when it has none)
// and reads only an exact, case-sensitive match. A flag set writes the names
// of the entries wholly contained in the value, in table order, joined by
// "|"; reading starts from 0 and adds the bits of every piece that is a name.
// The tables are constant-initialised, so they can be used from any static
// initialiser and from any thread.
class PORVANE_CLIENT_CORE_EXPORT EnumTextTable
{
public:
    enum class Kind {
        Simple,
        Flags, // the empty combination is written as ""
        FlagsLedByNone // every text starts with the name "None", which adds no bit
    };

    struct Entry
    {
        int value;
        std::string_view text;
    };

    template <std::size_t N>
    constexpr EnumTextTable(Kind kind, const Entry (&entries)[N]) : _kind(kind), _entries(entries), _count(N)
    {
    }

    Kind kind() const { return _kind; }
    const Entry* begin() const { return _entries; }
    const Entry* end() const { return _entries + _count; }

    std::string toText(int value) const;
    // The value the text names, or false (and value untouched) when a simple
    // enumeration has no such text. A flag set always sets value.
    bool fromText(std::string_view text, int& value) const;

private:
    std::string flagsText(int value) const;
    int flagsValue(std::string_view text) const;

    Kind _kind;
    const Entry* _entries;
    std::size_t _count;
};

} // namespace sarvik::client::core
