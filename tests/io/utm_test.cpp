#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>

#include "io/utm.h"

namespace {

using GeographicLib::TransverseMercator;

struct Projected {
  int zone;
  double northing;
  double easting;
};

Projected Project(double latitude, double longitude, int zone = 0, int fixed = 0) {
  InitUTMConstants();
  Projected p{zone, 0.0, 0.0};
  ConvertLatLongToUTM(latitude, longitude, p.zone, p.northing, p.easting, fixed);
  return p;
}

// GeographicLib's exact transverse Mercator (Krüger series of high order) in
// the given zone, with the UTM false origin.
void Reference(double latitude, double longitude, int zone, double* northing, double* easting) {
  const TransverseMercator& utm = TransverseMercator::UTM();
  double x = 0.0, y = 0.0;
  utm.Forward(6.0 * zone - 183.0, latitude, longitude, x, y);
  *easting = x + 500000.0;
  *northing = y + (latitude < 0.0 ? 10000000.0 : 0.0);
}

TEST(UTMProjection, AgreesWithGeographicLibInsideEveryZone) {
  const double latitudes[] = {-79.9, -62.5, -45.0, -33.3, -12.0, -0.000001, 0.0, 0.000001,
                              7.5,   23.4,  43.6099, 51.5, 66.0, 75.0,     83.9};
  const double offsets[] = {-3.0, -2.75, -1.5, -0.2, 0.0, 0.9, 2.1, 2.999999};
  double worst = 0.0;
  for (int zone = 1; zone <= 60; ++zone) {
    for (double latitude : latitudes) {
      for (double offset : offsets) {
        double longitude = 6.0 * zone - 183.0 + offset;
        Projected p = Project(latitude, longitude, zone, 1);
        double northing = 0.0, easting = 0.0;
        Reference(latitude, longitude, zone, &northing, &easting);
        worst = std::fmax(worst, std::fmax(std::fabs(p.northing - northing), std::fabs(p.easting - easting)));
        ASSERT_NEAR(p.northing, northing, 0.001) << latitude << " " << longitude;
        ASSERT_NEAR(p.easting, easting, 0.001) << latitude << " " << longitude;
      }
    }
  }
  RecordProperty("worst_mm", std::to_string(worst * 1000.0));
}

TEST(UTMProjection, ChoosesTheZoneFromTheLongitude) {
  for (double longitude = -179.75; longitude < 180.0; longitude += 0.5) {
    // Away from the Norwegian and Svalbard exceptions, which the program does not make.
    int expected = GeographicLib::UTMUPS::StandardZone(10.0, longitude);
    EXPECT_EQ(Project(10.0, longitude).zone, expected) << longitude;
  }
  EXPECT_EQ(Project(0.0, 180.0).zone, 60);
  EXPECT_EQ(Project(0.0, -180.0).zone, 1);
  EXPECT_EQ(Project(0.0, 5.999999).zone, 31);
  EXPECT_EQ(Project(0.0, 6.0).zone, 32);
  EXPECT_EQ(Project(60.0, 5.0).zone, 31);   // no zone 32V exception
  EXPECT_EQ(Project(78.0, 10.0).zone, 32);  // no Svalbard exception
}

TEST(UTMProjection, KnownPoints) {
  Projected p = Project(0.0, -81.0);
  EXPECT_EQ(p.zone, 17);
  EXPECT_NEAR(p.easting, 500000.0, 1e-6);
  EXPECT_NEAR(p.northing, 0.0, 1e-6);
  p = Project(-0.000001, -81.0);
  EXPECT_LT(p.northing, 10000000.0);
  EXPECT_GT(p.northing, 10000000.0 - 1.0);
  p = Project(43.6099, -79.610672);
  EXPECT_EQ(p.zone, 17);
  EXPECT_NEAR(p.easting, 612115.9, 0.1);
  EXPECT_NEAR(p.northing, 4829484.5, 0.1);
  // Held in zone 17 a point of zone 18 lies far east of the usual range.
  p = Project(43.6, -72.0, 17, 1);
  EXPECT_EQ(p.zone, 17);
  EXPECT_GT(p.easting, 1200000.0);
  double northing = 0.0, easting = 0.0;
  Reference(43.6, -72.0, 17, &northing, &easting);
  EXPECT_NEAR(p.easting, easting, 1.0);  // the series still holds to a metre 9 degrees out
}

}  // namespace
