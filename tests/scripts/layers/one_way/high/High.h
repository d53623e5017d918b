#pragma once

#include "low/Low.h"
#include "ui_High.h"
#include "sarvik/db/Door.h"
#include "porvane_client_core_export.h"
