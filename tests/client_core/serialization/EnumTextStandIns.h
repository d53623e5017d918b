#pragma once

namespace jsontest {

// The records' members of the services' enumerations travel through the
// enumerations' registered texts. Where a build lacks those text tables, this
// enters a stand-in for each enumeration the records carry (the value's
// decimal number as its text), so the records' own JSON can be tested; an
// enumeration already registered is left alone, and with the tables in the
// build it does nothing.
void standInMissingEnumTexts();

} // namespace jsontest
