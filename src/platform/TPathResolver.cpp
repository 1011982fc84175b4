#include "TPathResolver.h"
