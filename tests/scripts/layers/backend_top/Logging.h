#pragma once

// The library's log category: every room may include it.
