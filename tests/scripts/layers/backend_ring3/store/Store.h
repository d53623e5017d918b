#pragma once

#include "sarvik/db/Entity.h"
