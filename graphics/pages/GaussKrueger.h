#pragma once
// Coordinates of the German survey systems: geographic latitude and longitude to and from
// Gauss-Krueger coordinates on the Bessel ellipsoid, the change of a meridian strip, the
// sheet number of the topographic map 1:25,000 (TK 25) for a point, and the datum change
// between Gauss-Krueger coordinates on the Krassowsky and on the Bessel ellipsoid.
//
// Gauss-Krueger coordinates are the easting R (Rechtswert) and the northing H (Hochwert) in
// metres; R carries the strip number in its millions: R = strip * 1,000,000 + 500,000 + y,
// y being the distance from the central meridian. Angles are decimal degrees.
//
// Every routine keeps its intermediate values local: they may run in several threads at once.
// They work on any finite input and return numbers (meaningless, but defined, outside the
// area the projection is made for). Where a value has to become an integer (a strip number,
// the degrees and minutes of a map sheet), a value that is not a number or too large for an
// integer raises EInvalidOp (an EQuarloError); so does the datum change for a northing that
// is not a finite number.

#include <QString>
#include <QtGlobal>

// The program constants.
namespace GaussKrueger {
// Degrees per radian of every degree-radian conversion of the Bessel routines (not the exact
// 180 / pi).
inline constexpr double DegreesPerRadian = 57.29577951308215;
// Radians per arc second of the datum change (not the exact pi / 648,000).
inline constexpr double RadiansPerArcSecond = 4.848136811095274e-6;
// The Bessel ellipsoid of the Gauss-Krueger routines.
inline constexpr double BesselA = 6377397.155;
inline constexpr double BesselInverseFlattening = 299.1528129;
// Central meridian argument that means "the strip of the point".
inline constexpr double OwnStrip = 1000;
// The footpoint iteration of the datum change ends when two values differ by less than this
// (arc seconds).
inline constexpr double FootpointTolerance = 1e-6;
// The meridian arc of the Bessel routines from the equator to the latitude (radians), metres.
double BesselMeridianArc(double Latitude);
// The footpoint latitude (arc seconds) of a northing on the Krassowsky (true) or Bessel
// ellipsoid of the datum change; Steps, when given, receives the number of iterations.
double FootpointLatitude(double H, bool Krassowsky, int* Steps = nullptr);
}  // namespace GaussKrueger

// Geographic degrees on the Bessel ellipsoid to Gauss-Krueger coordinates in 3-degree strips.
// CentralMeridian (degrees) chooses the strip; GaussKrueger::OwnStrip (1000) takes the strip
// of the point.
void GeographicToGaussKrueger(double Latitude, double Longitude, double CentralMeridian, double& R,
                              double& H);
// The inverse: the strip (3-degree strips) is taken from R. The longitude is 0 to 360.
void GaussKruegerToGeographic(double R, double H, double& Latitude, double& Longitude);
// The point in the strip of the central meridian (degrees). When that is the point's own
// strip (3 * trunc(R / 1,000,000)) R2 and H2 are R and H unchanged; otherwise the point goes
// to geographic coordinates and back.
void ChangeGaussKruegerStrip(double R, double H, double CentralMeridian, double& R2, double& H2);
// The TK 25 sheet number of the point: rows of 6' of latitude counted from 55 deg 54' N
// southwards, columns of 10' of longitude counted from 5 deg 50' E eastwards, 100 * row +
// column.
qint32 GaussKruegerToMapSheetNumber(double R, double H);
// The same as text of at least 4 digits with leading zeros ("0101").
QString MapSheetNumberText(double R, double H);
// Gauss-Krueger coordinates on one ellipsoid to those on the other: Krassowsky to Bessel, or
// Bessel to Krassowsky when ToKrassowsky. Strip widths are 3 or 6 degrees (any value other
// than 3 means 6); the central meridian of strip k is 6k - 3 degrees in 6-degree strips and
// 3k degrees in 3-degree strips.
void TransformDatumKrassowskyBessel(bool ToKrassowsky, qint32 SourceStripWidth, qint32 TargetStripWidth,
                                    double R, double H, double& R2, double& H2);
