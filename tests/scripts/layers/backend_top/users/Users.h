#pragma once

#include "sarvik/backend/store/Store.h"
