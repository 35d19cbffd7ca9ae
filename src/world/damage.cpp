// The names of the damage kinds.
#include "damage.h"

const char* const DamageNames[3] = {"Physical", "Mental", "Moral"};
const char* const DamageActionNames[3] = {"health damaged", "mind damaged", "demoralized"};
