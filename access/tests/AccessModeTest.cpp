#include "AccessWindowFixture.h"
