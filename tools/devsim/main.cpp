// devsim: plays a device on a pseudo-terminal linked as $ZOZOZ_ROOT/dev/COMn
// until interrupted.
//   devsim gps --port 3 --rate 10 --route zigzag [--layout gga] [--replay FILE]
//   devsim tilt --port 4 [--reply none]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "devsim.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnSignal(int) { gInterrupted = 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: devsim gps [--port N] [--rate HZ] [--layout L] [--route straight|zigzag|fixed]\n"
               "                  [--start LAT,LON] [--speed M/S] [--heading DEG] [--line-length M]\n"
               "                  [--line-spacing M] [--feet] [--replay FILE] [--once] [--scenario S]\n"
               "       devsim tilt [--port N] [--roll DEG] [--pitch DEG] [--reply ok|none|lf-first|garbage]\n"
               "                   [--stream] [--scenario S]\n"
               "layouts: gga-gsa gga pos llk llq gll ggk pseudo-gga pseudo-gga-slam pseudo-gll\n"
               "scenarios: normal silence pulled garbage badchecksum overlong nofix poordilution\n"
               "           fewsats lowerhex overrange lfonly nochecksum badlatitude\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string kind = argv[1];
  devsim::GPSOptions gps;
  devsim::TiltOptions tilt;
  devsim::Scenario scenario = devsim::Scenario::Normal;
  for (int i = 2; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    std::string value = hasValue ? argv[i + 1] : "";
    if (option == "--feet") {
      gps.pseudoFeet = true;
      continue;
    }
    if (option == "--once") {
      gps.loop = false;
      continue;
    }
    if (option == "--stream") {
      tilt.streamBeforeCommand = true;
      continue;
    }
    if (!hasValue) return Usage();
    ++i;
    if (option == "--port") {
      gps.port = tilt.port = std::atoi(value.c_str());
    } else if (option == "--rate") {
      gps.rateHz = std::atof(value.c_str());
    } else if (option == "--layout") {
      gps.layout = value;
    } else if (option == "--route") {
      gps.route = value;
    } else if (option == "--start") {
      if (std::sscanf(value.c_str(), "%lf,%lf", &gps.startLatitude, &gps.startLongitude) != 2) return Usage();
    } else if (option == "--speed") {
      gps.speed = std::atof(value.c_str());
    } else if (option == "--heading") {
      gps.heading = std::atof(value.c_str());
    } else if (option == "--line-length") {
      gps.lineLength = std::atof(value.c_str());
    } else if (option == "--line-spacing") {
      gps.lineSpacing = std::atof(value.c_str());
    } else if (option == "--replay") {
      gps.replayFile = value;
    } else if (option == "--roll") {
      tilt.roll = std::atof(value.c_str());
    } else if (option == "--pitch") {
      tilt.pitch = std::atof(value.c_str());
    } else if (option == "--reply") {
      tilt.reply = value;
    } else if (option == "--scenario") {
      if (!devsim::ParseScenario(value, &scenario)) return Usage();
    } else {
      return Usage();
    }
  }
  gps.scenario = tilt.scenario = scenario;
  std::string error;
  devsim::Device* device = nullptr;
  if (kind == "gps") {
    device = devsim::StartGPS(gps, &error);
  } else if (kind == "tilt") {
    device = devsim::StartTilt(tilt, &error);
  } else {
    return Usage();
  }
  if (device == nullptr) {
    std::fprintf(stderr, "devsim: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::string link = devsim::LinkPath(device);
  std::printf("devsim %s on %s%s%s\n", kind.c_str(), devsim::SlavePath(device).c_str(),
              link.empty() ? "" : " linked as ", link.c_str());
  std::fflush(stdout);
  while (!gInterrupted) pause();
  devsim::Stop(device);
  return 0;
}
