#pragma once

// Reached by high one way only, and reaching nothing back.
#include <vector>
