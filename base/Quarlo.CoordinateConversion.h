#pragma once
// The system's own conversion between Gauss-Krueger zone 3 (EPSG 31467) and UTM zone 32
// north (EPSG 25832): two affine formulas with fixed factors, rounded ties-to-even. Stored
// coordinates were made with exactly these formulas and this rounding, so no geodetic
// library stands in for them. A value that is not a number stays not a number; nothing
// fails.

// X, Y: Gauss-Krueger easting and northing. An easting above 3,000,000 loses its zone
// prefix first. Both results are rounded to three decimals.
void ConvertGK3ToUTM32(double X, double Y, double& AEasting, double& ANorthing);
// E, N: UTM easting and northing. The easting gets the zone prefix 3,000,000; both results
// are rounded to two decimals.
void ConvertUTM32ToGK3(double E, double N, double& AEasting, double& ANorthing);
