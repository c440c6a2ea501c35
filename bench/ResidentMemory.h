#pragma once

// The resident memory of this process in KiB, 0 when it cannot be read.
long ResidentKiB();

// Starts the count of the peak resident memory again from now.
void ResetPeakResident();
// The largest resident memory of this process in KiB since the last
// ResetPeakResident, 0 when it cannot be read.
long PeakResidentKiB();
