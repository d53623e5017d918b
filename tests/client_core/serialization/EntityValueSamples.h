#pragma once

// The sample rows of the entity model's values and enumerations, by registry
// name. Each value sets every member of its type; nested values are full too.

#include "SampleValues.h"

#include <map>
#include <string>

namespace jsontest {

void addEntityValueSamples(std::map<std::string, Sample>& table);

} // namespace jsontest
