// devsim: plays devices on pseudo-terminals linked as $ZOZOZ_ROOT/dev/COMn
// until interrupted. Several devices named one after another play at once,
// so one emulator process serves a whole survey set-up:
//   devsim gps --port 3 --rate 10 --route zigzag ri61 --port 1 tilt --port 4
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "cs21.h"
#include "devsim.h"
#include "mg601.h"
#include "ra31_family.h"
#include "ri384.h"
#include "ri61.h"

namespace {

// Set only by OnSignal and polled by main's wait loop; sig_atomic_t and volatile let the handler
// write it and the loop see the change once pause returns.
volatile std::sig_atomic_t gInterrupted = 0;

void OnSignal(int) { gInterrupted = 1; }

// Prints the help to standard error and returns 2, the exit status main gives for a command line
// it cannot parse; a device that fails to start exits with 1 instead.
int Usage() {
  std::fprintf(stderr,
               "usage: devsim DEVICE [options] [DEVICE [options] ...]\n"
               "  each DEVICE plays on its own port; name several to play them at once, e.g.\n"
               "  devsim gps --port 3 --rate 10 ri61 --port 1 --mode stream tilt --port 4\n"
               "devices and their options:\n"
               "  gps  [--port N] [--rate HZ] [--layout L] [--route straight|zigzag|fixed]\n"
               "       [--start LAT,LON] [--speed M/S] [--heading DEG] [--line-length M]\n"
               "       [--line-spacing M] [--feet] [--replay FILE] [--once] [--scenario S]\n"
               "  tilt [--port N] [--roll DEG] [--pitch DEG] [--reply ok|none|lf-first|garbage]\n"
               "       [--stream] [--scenario S]\n"
               "  ri61 [--port N] [--mode polled|stream] [--answer ok|none|k-alone|noisy]\n"
               "       [--stream-hz HZ] [--wheel-hz HZ] [--cut-every N] [--burst N] [--numbered]\n"
               "       [--scenario S] [--product di2|re2] [--coils 1|2] [--input frames|text]\n"
               "       [--target M] [--target-every M] [--target-offset M] [--target-mv MV]\n"
               "       [--route straight|zigzag|fixed] [--speed M/S]\n"
               "  ra31 [--port N] [--instrument ra31|ri38|di34|ri38vi2] [--record-bytes 7|12]\n"
               "       [--hz HZ] [--burst N] [--status S] [--noise-every N] [--dipole V|H] [--numbered]\n"
               "       [--scenario S]\n"
               "  ri384 [--port N] [--rate HZ] [--cut-every N] [--short 1]\n"
               "       [--position vertical|horizontal|carrier] [--numbered] [--scenario S]\n"
               "  mg601 [--port N] [--rate HZ] [--sensors 1|2] [--checksum 1] [--cut-every N]\n"
               "       [--numbered] [--scenario S]\n"
               "  cs21 [--port N] [--rate HZ] [--cut-every N] [--roll DEG] [--pitch DEG] [--numbered]\n"
               "       [--scenario S]\n"
               "--numbered: each frame, record or sentence carries its number where the program\n"
               "  records it, so that scripts/soak finds any the program lost\n"
               "layouts: gga-gsa gga pos llk llq gll ggk pseudo-gga pseudo-gga-slam pseudo-gll\n"
               "scenarios: normal silence pulled garbage badchecksum overlong nofix poordilution\n"
               "           fewsats lowerhex overrange lfonly nochecksum badlatitude\n"
               "ZOZOZ_DEVSIM_REALTIME=1: the devices run at real-time priority and keep their time\n"
               "  on a loaded machine, as real instruments do (where the system allows it)\n");
  return 2;
}

// One device from the command line: kind names it, and every option struct is kept so that options
// can be filled in whatever order they come; StartDevice hands on only the struct of its kind.
struct DeviceSetup {
  std::string kind;
  devsim::GPSOptions gps;
  devsim::TiltOptions tilt;
  devsim::RI61Options ri61;
  devsim::RA31FamilyOptions ra31;
  devsim::RI384Options ri384;
  devsim::CS21Options cs21;
  devsim::MG601Options mg601;
};

// Checked before any option, so a word in option position that names a device always begins a new
// device.
bool IsDeviceKind(const std::string& word) {
  return word == "gps" || word == "tilt" || word == "ri61" || word == "ra31" || word == "ri384" || word == "mg601" ||
         word == "cs21";
}

// Options that take no value; false when the option is not one of them.
bool ApplyFlag(const std::string& option, DeviceSetup* setup) {
  if (option == "--feet") {
    setup->gps.pseudoFeet = true;
  } else if (option == "--once") {
    setup->gps.loop = false;
  } else if (option == "--stream") {
    setup->tilt.streamBeforeCommand = true;
  } else if (option == "--numbered") {
    // The flag is shared, so it is set for every kind at once; only the struct of the setup's kind
    // is read later.
    setup->ri61.numbered = setup->ra31.numbered = setup->ri384.numbered = setup->mg601.numbered =
        setup->cs21.numbered = true;
  } else {
    return false;
  }
  return true;
}

// Options with a value; false for an unknown option or a bad value.
bool ApplyOption(const std::string& option, const std::string& value, DeviceSetup* setup) {
  devsim::GPSOptions& gps = setup->gps;
  devsim::TiltOptions& tilt = setup->tilt;
  // --port and --scenario are written into every struct for the same reason, before the
  // kind-specific parsers below can see them; atoi turns a non-number into 0, which means no link.
  if (option == "--port") {
    gps.port = tilt.port = setup->ri61.port = setup->ra31.port = setup->ri384.port = setup->mg601.port =
        setup->cs21.port = std::atoi(value.c_str());
  } else if (option == "--scenario") {
    devsim::Scenario scenario;
    if (!devsim::ParseScenario(value, &scenario)) return false;
    gps.scenario = tilt.scenario = setup->ri61.scenario = setup->ra31.scenario = setup->ri384.scenario = setup->mg601.scenario =
        setup->cs21.scenario = scenario;
  } else if (setup->kind == "ra31") {
    return devsim::ParseRA31FamilyOption(option, value, &setup->ra31);
  } else if (setup->kind == "ri384") {
    return devsim::ParseRI384Option(option, value, &setup->ri384);
  } else if (setup->kind == "mg601") {
    return devsim::ParseMG601Option(option, value, &setup->mg601);
  } else if (setup->kind == "cs21") {
    return devsim::ParseCS21Option(option, value, &setup->cs21);
  } else if (option == "--rate") {
    gps.rateHz = std::atof(value.c_str());
  } else if (option == "--layout") {
    gps.layout = value;
  } else if (option == "--route") {
    gps.route = value;
    // The RI61 takes the route too, but only the three names it shares with the GPS; any other
    // value reaches the GPS alone.
    if (value == "straight" || value == "zigzag" || value == "fixed") setup->ri61.route = value;
  } else if (option == "--start") {
    // Both numbers must be given, as in --start 43.6,-79.6; with only one, sscanf returns 1 and
    // the option is refused, though the latitude may already be written.
    return std::sscanf(value.c_str(), "%lf,%lf", &gps.startLatitude, &gps.startLongitude) == 2;
  } else if (option == "--speed") {
    gps.speed = std::atof(value.c_str());
    // --speed drives the RI61's route as well.
    setup->ri61.speed = gps.speed;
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
  } else {
    // An option that none of the shared ones matched is tried by the RI61 parser only when the
    // device is an ri61; for any other kind it is a usage error.
    return setup->kind == "ri61" && devsim::ParseRI61Option(option, value, &setup->ri61);
  }
  return true;
}

// The devices of the command line in order; false on a usage error.
bool ParseCommandLine(int argc, char** argv, std::vector<DeviceSetup>* setups) {
  // Walks the words once: for gps --port 3 --feet ri61 --port 1 it makes two setups, gps with port
  // 3 and pseudoFeet, and ri61 with port 1.
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (IsDeviceKind(word)) {
      setups->push_back(DeviceSetup{});
      setups->back().kind = word;
      continue;
    }
    // An option before any device name has no setup to go to.
    if (setups->empty()) return false;
    if (ApplyFlag(word, &setups->back())) continue;
    // An option with a value takes the next word, whatever it is, and skips it; such an option
    // standing last on the line is refused.
    if (i + 1 >= argc || !ApplyOption(word, argv[i + 1], &setups->back())) return false;
    ++i;
  }
  // Naming no device at all, as with no arguments, is a usage error.
  return !setups->empty();
}

devsim::Device* StartDevice(const DeviceSetup& setup, std::string* error) {
  if (setup.kind == "gps") return devsim::StartGPS(setup.gps, error);
  if (setup.kind == "tilt") return devsim::StartTilt(setup.tilt, error);
  if (setup.kind == "ra31") return devsim::StartRA31Family(setup.ra31, error);
  if (setup.kind == "ri384") return devsim::StartRI384(setup.ri384, error);
  if (setup.kind == "mg601") return devsim::StartMG601(setup.mg601, error);
  if (setup.kind == "cs21") return devsim::StartCS21(setup.cs21, error);
  // Only kinds that IsDeviceKind accepts reach here, so the fall-through is ri61.
  return devsim::StartRI61(setup.ri61, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<DeviceSetup> setups;
  if (!ParseCommandLine(argc, argv, &setups)) return Usage();
  std::vector<devsim::Device*> devices;
  // Devices start in command-line order; if one fails, all those already started are stopped and
  // devsim ends with 1.
  for (const DeviceSetup& setup : setups) {
    std::string error;
    devsim::Device* device = StartDevice(setup, &error);
    if (device == nullptr) {
      std::fprintf(stderr, "devsim: %s: %s\n", setup.kind.c_str(), error.c_str());
      for (devsim::Device* started : devices) devsim::Stop(started);
      return 1;
    }
    devices.push_back(device);
    // Empty for a device without a port, which then names only its slave path.
    std::string link = devsim::LinkPath(device);
    std::printf("devsim %s on %s%s%s\n", setup.kind.c_str(), devsim::SlavePath(device).c_str(),
                link.empty() ? "" : " linked as ", link.c_str());
  }
  // Flushed so that a script reading through a pipe sees where each device plays before devsim
  // settles into its wait.
  std::fflush(stdout);
  // The handlers are set only after every device has started; a SIGINT or SIGTERM that arrives
  // earlier still ends the process by its default action.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!gInterrupted) pause();
  // What each device sent (frames, sentences or lines), for a soak run to
  // compare with what was recorded.
  for (size_t i = 0; i < devices.size(); ++i) {
    // The count is read before Stop, which deletes the device.
    std::printf("devsim %s sent %ld\n", setups[i].kind.c_str(), devsim::SentenceCount(devices[i]));
    devsim::Stop(devices[i]);
  }
  std::fflush(stdout);
  return 0;
}
