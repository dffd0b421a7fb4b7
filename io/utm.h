// Transverse Mercator on the WGS-84 ellipsoid in UTM zones: the classic
// series in powers of the longitude difference, with the meridian arc in
// powers of the third flattening. Good to well under a millimetre inside a
// zone; further out it keeps going and slowly loses accuracy.
#pragma once

// Constants of the projection, computed once by InitUTMConstants.
extern double gUTMSemiMajorAxis;
extern double gUTMFalseEasting;
extern double gUTMScaleFactor;
extern double gDegreesToRadians;
extern double gUTMInverseFlattening;
extern double gUTMSemiMinorAxis;
extern double gUTMEccentricitySquared;
extern double gUTMSecondEccentricitySquared;
extern double gUTMThirdFlattening;
extern double gUTMArcA;
extern double gUTMArcB;
extern double gUTMArcC;
extern double gUTMArcD;
extern double gUTMArcE;

// Must run before the first conversion (the frame's creation calls it).
void InitUTMConstants();

// Latitude and longitude in decimal degrees (north and east positive) to UTM
// northing and easting in metres. With zoneFixed 0 the zone is taken from the
// longitude (1 to 60, no exceptions for Norway or Svalbard) and stored into
// zone; otherwise the point is projected in the zone given. Nothing is
// checked: points far from the zone are projected by the same series.
void ConvertLatLongToUTM(double latitude, double longitude, int& zone, double& northing,
                         double& easting, int zoneFixed);
