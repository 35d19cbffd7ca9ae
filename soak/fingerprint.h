// One number for the state a frame left: the screen's characters and colours, the purse, the date,
// the expedition's counters and the random generator, so two runs that part ways differ at once.
#pragma once

#include <cstdint>

uint64_t StateFingerprint();
