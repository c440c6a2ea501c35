#pragma once

// The resident memory of this process in KiB, 0 when it cannot be read.
long ResidentKiB();

// Hands the heap's free pages back to the system, so that what is resident
// afterwards grows by what is allocated from then on, not by less: memory
// freed by earlier cases would otherwise be used again unseen.
void ReturnFreeMemory();
