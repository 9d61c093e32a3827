#pragma once
// The two motions the Japanese calendar is made of: the sun's apparent longitude
// (for the 二十四節気) and the new moons (for the months). Times are Julian days;
// "TT" is Terrestrial Time, the even time of the theories, "UT" the time of the
// clock. Good to a few seconds of time over 1900..2100.
namespace mb::astro {

// TT - UT in seconds at a decimal year (the polynomials of Espenak and Meeus, 1860..2150;
// past their range the nearest one goes on).
double DeltaT(double year);
double UtFromTt(double jdTt);

// The sun's apparent geocentric longitude, in degrees [0, 360), referred to the true
// equinox of the date: VSOP87 for the earth (Meeus' truncation), FK5, IAU 1980 nutation,
// annual aberration.
double SunApparentLongitude(double jdTt);

// The moment (TT) the sun's apparent longitude reaches `degrees`, found from a guess
// within a few days of it.
double SunReachesLongitude(double degrees, double jdTtNear);

// The k-th new moon after the one of 2000-01-06 (k < 0: before it), TT: the moment the
// moon's apparent longitude equals the sun's (Meeus' series with its planetary terms).
double NewMoon(int k);
// k of the new moon nearest to a moment.
int NewMoonNear(double jdTt);

}  // namespace mb::astro
