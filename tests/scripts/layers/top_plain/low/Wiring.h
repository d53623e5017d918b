#pragma once

// Its own, not the top level's.
