#pragma once

#include "low/Other.h"
#include <QString>
// #include "high/High.h" in a comment is no include
