#pragma once

// Income-tax scales of the general base. Internal to the library.

/// Quota of `base` by the state scale, unrounded; a negative base gives 0.
double CuotaEscalaEstatal(double base);
/// Quota of `base` by the autonomous scale, unrounded; a negative base gives 0.
double CuotaEscalaAutonomica(double base);
