#include "reports/ReportModelBaseMeta.h"

// The signals alone; moc writes the rest.
