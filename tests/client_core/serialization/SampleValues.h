#pragma once

// One sample value per registered type, by its registry name, for the tests
// that run over the whole registry. A record's sample sets every member off
// its default (and optionals present), so that a member lost on the way shows.

#include <QVariant>

#include <map>
#include <string>

namespace jsontest {

struct Sample
{
    QVariant value;
    // The typed comparison of two variants of the sample's type.
    bool (*equal)(const QVariant& a, const QVariant& b);
};

const std::map<std::string, Sample>& samples();

} // namespace jsontest
