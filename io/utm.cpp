/*
 * Builds the constants of a Transverse Mercator projection from the WGS-84 semi-major axis and
 * inverse flattening, then projects latitude and longitude to UTM northing and easting with series
 * in the longitude difference from the zone's central meridian. InitUTMConstants must run before
 * any conversion, because ConvertLatLongToUTM reads only the globals, and globals left at their
 * zero start would give meaningless results.
 */
#include "utm.h"

#include <cmath>

double gUTMSemiMajorAxis;
double gUTMFalseEasting;
double gUTMScaleFactor;
double gDegreesToRadians;
double gUTMInverseFlattening;
double gUTMSemiMinorAxis;
double gUTMEccentricitySquared;
double gUTMSecondEccentricitySquared;
double gUTMThirdFlattening;
double gUTMArcA;
double gUTMArcB;
double gUTMArcC;
double gUTMArcD;
double gUTMArcE;

void InitUTMConstants() {
  const double a = 6378137.0;
  gUTMSemiMajorAxis = a;
  gUTMFalseEasting = 500000.0;
  gUTMScaleFactor = 0.9996;
  gDegreesToRadians = 0.0174532925199433;
  gUTMInverseFlattening = 298.257223563;
  // Semi-minor axis b = a(f - 1)/f, where f is the inverse flattening, which comes to about
  // 6356752.3 m.
  const double b = (gUTMInverseFlattening - 1.0) * a / gUTMInverseFlattening;
  gUTMSemiMinorAxis = b;
  gUTMEccentricitySquared = (a * a - b * b) / (a * a);
  gUTMSecondEccentricitySquared = (a * a - b * b) / (b * b);
  // Third flattening n = (a - b)/(a + b), about 0.00168; the arc coefficients below are series in
  // its powers, cut off after n^5.
  const double n = (a - b) / (a + b);
  gUTMThirdFlattening = n;
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
  gUTMArcA = a * (1.0 - n + 5.0 / 4.0 * (n2 - n3) + 81.0 / 64.0 * (n4 - n5));
  gUTMArcB = 3.0 * a / 2.0 * (n - n2 + 7.0 / 8.0 * (n3 - n4) + 55.0 / 64.0 * n5);
  gUTMArcC = 15.0 * a / 16.0 * (n2 - n3 + 3.0 / 4.0 * (n4 - n5));
  gUTMArcD = 35.0 * a / 48.0 * (n3 - n4 + 11.0 / 16.0 * n5);
  gUTMArcE = 315.0 * a / 512.0 * (n4 - n5);
}

void ConvertLatLongToUTM(double latitude, double longitude, int& zone, double& northing,
                         double& easting, int zoneFixed) {
  const double phi = latitude * gDegreesToRadians;
  const double lambda = longitude * gDegreesToRadians;
  if (zoneFixed == 0) {
    // Example: longitude 10.5 gives floor(1.75) + 31 = 32; -180 gives 1; +180 gives 61, which the
    // clamp turns into 60.
    double computed = std::floor(longitude / 6.0) + 31.0;
    zone = computed >= 60.0 ? 60 : computed >= 1.0 ? static_cast<int>(computed) : 1;
  }
  // Central meridian of the zone in degrees is 6 * zone - 183, so zone 32 gives 9 degrees; p is
  // the longitude difference from it in radians.
  const double lambda0 = (6.0 * zone - 183.0) * gDegreesToRadians;
  const double p = lambda - lambda0;

  const double s = std::sin(phi), c = std::cos(phi), t = s / c;
  // eta2 is the second eccentricity squared times cos^2(phi), and nu is the radius of curvature in
  // the prime vertical.
  const double eta2 = gUTMSecondEccentricitySquared * c * c;
  const double nu = gUTMSemiMajorAxis / std::sqrt(1.0 - gUTMEccentricitySquared * s * s);
  const double k0 = gUTMScaleFactor;
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double eta4 = eta2 * eta2, eta6 = eta4 * eta2, eta8 = eta4 * eta4;
  const double c3 = c * c * c, c5 = c3 * c * c, c7 = c5 * c * c;

  // Meridian arc length from the equator to phi; T1 scales it by k0.
  const double arc = gUTMArcA * phi - gUTMArcB * std::sin(2.0 * phi) + gUTMArcC * std::sin(4.0 * phi) -
                     gUTMArcD * std::sin(6.0 * phi) + gUTMArcE * std::sin(8.0 * phi);

  const double T1 = arc * k0;
  const double T2 = nu * s * c * k0 / 2.0;
  const double T3 = nu * s * c3 * k0 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta4) / 24.0;
  const double T4 = nu * s * c5 * k0 *
                    (61.0 - 58.0 * t2 + t4 + 270.0 * eta2 - 330.0 * t2 * eta2 + 445.0 * eta4 +
                     324.0 * eta6 - 680.0 * t2 * eta4 + 88.0 * eta8 - 600.0 * t2 * eta6 -
                     192.0 * t2 * eta8) /
                    720.0;
  const double T5 = nu * s * c7 * k0 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) / 40320.0;
  const double p2 = p * p, p4 = p2 * p2, p6 = p4 * p2, p8 = p4 * p4;
  // Points south of the equator get a false northing of 10,000,000 m, so southern northings stay
  // positive; the equator itself gets 0.
  const double falseNorthing = latitude < 0.0 ? 10000000.0 : 0.0;
  northing = falseNorthing + T1 + p2 * T2 + p4 * T3 + p6 * T4 + p8 * T5;

  // Easting uses the odd powers of p; the false easting of 500,000 m places the central meridian
  // at 500 km.
  const double T6 = nu * c * k0;
  const double T7 = nu * c3 * k0 * (1.0 - t2 + eta2) / 6.0;
  const double T8 = nu * c5 * k0 *
                    (5.0 - 18.0 * t2 + t4 + 14.0 * eta2 - 58.0 * t2 * eta2 + 13.0 * eta4 + 4.0 * eta6 -
                     64.0 * t2 * eta4 - 24.0 * t2 * eta6) /
                    120.0;
  const double T9 = nu * c7 * k0 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6) / 5040.0;
  const double p3 = p2 * p, p5 = p3 * p2, p7 = p5 * p2;
  easting = gUTMFalseEasting + p * T6 + p3 * T7 + p5 * T8 + p7 * T9;
}
