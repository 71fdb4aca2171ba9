// The rows of the configuration tables the session controller keeps for the whole run. The
// records are those the table readers fill (rewards/ConfigRecords.h); PetData is also a
// profile record and comes from the profile.
#pragma once

#include "rewards/ConfigRecords.h"
