#include "../../binding/PlaceholderReports.h"
