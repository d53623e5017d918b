#include "sarvik/backend/Runtime.h"
