#pragma once

#include "sarvik/backend/sessions/Session.h"
