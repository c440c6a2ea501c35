#pragma once

// The resident memory of this process in KiB, 0 when it cannot be read.
long ResidentKiB();
