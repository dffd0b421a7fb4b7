// Feet as the program uses them everywhere: the international foot and the
// US survey foot, exactly.
#pragma once

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerUSSurveyFoot = 1200.0 / 3937.0;

// Map units: 0 metres, 1 feet, 2 US survey feet.
inline double MetresToMapUnits(double metres, int mapUnits) {
  if (mapUnits == 1) return metres / kMetresPerFoot;
  if (mapUnits == 2) return metres / kMetresPerUSSurveyFoot;
  return metres;
}
