// The loop every emulated device runs: keep the line (or pull it), read what
// the program sends, and send the next burst on time.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "devsim.h"
#include "pty_link.h"

namespace devsim {

struct Device {
  PtyLink link;
  int port = 0;
  std::atomic<bool> stop{false};
  std::atomic<int> scenario{0};
  // Rounds of the loop begun, each with the scenario it read at its start.
  std::atomic<long> rounds{0};
  std::atomic<long> sentences{0};
  // --numbered: the number of the last whole numbered frame made, and the
  // one last published beside the link (loop thread only).
  std::atomic<long> numberSent{-1};
  long numberPublished = -1;
  bool holding = false;  // asked to hold the line and holding it (loop thread only)
  double periodSeconds = 1.0;  // loop thread only
  std::mutex receivedMutex;
  std::string received;
  std::mt19937 random{12345};
  // Bursts and answers, called on the device's thread.
  std::function<std::string(Device&)> nextBurst;
  std::function<void(Device&, const std::string&)> onReceive;
  std::thread thread;
};

inline Scenario CurrentScenario(const Device& device) { return static_cast<Scenario>(device.scenario.load()); }

// Opens the line and starts the loop; on failure deletes the device.
Device* LaunchDevice(Device* device, std::string* error);

// The states of one kind of instrument that sends a burst per period and
// answers nothing, each found again from its device for what tests ask of it.
template <class State>
class DeviceStates {
 public:
  std::shared_ptr<State> Of(Device* device) {
    std::lock_guard<std::mutex> lock(lock_);
    auto it = states_.find(device);
    return it == states_.end() ? nullptr : it->second;
  }
  // Starts a device sending `burst` of its state `rateHz` times a second.
  Device* Start(std::shared_ptr<State> state, int port, double rateHz, Scenario scenario,
                std::string (*burst)(Device&, State&), std::string* error) {
    Device* device = new Device;
    device->port = port;
    device->periodSeconds = 1.0 / rateHz;
    device->scenario.store(static_cast<int>(scenario));
    device->nextBurst = [state, burst](Device& d) { return burst(d, *state); };
    device->onReceive = [](Device&, const std::string&) {};
    return Launch(device, std::move(state), error);
  }
  // A copy of what a device has sent so far (its state's `sent`, taken
  // under the state's lock); empty for a device not started here.
  auto Sent(Device* device) {
    auto state = Of(device);
    using Copy = decltype(state->sent);
    if (!state) return Copy();
    std::lock_guard<std::mutex> lock(state->lock);
    return Copy(state->sent);
  }
  // Keeps the state of a device set up by its caller, then starts it (as
  // LaunchDevice, which deletes the device on failure).
  Device* Launch(Device* device, std::shared_ptr<State> state, std::string* error) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      states_[device] = std::move(state);
    }
    Device* started = LaunchDevice(device, error);
    if (!started) {
      std::lock_guard<std::mutex> lock(lock_);
      states_.erase(device);
    }
    return started;
  }

 private:
  std::mutex lock_;
  std::map<Device*, std::shared_ptr<State>> states_;
};

// A numbered player notes each whole numbered frame it makes; the loop
// publishes the number once the frame is on the line (see NumberSent).
inline void NoteNumberSent(Device& device, long n) { device.numberSent.store(n); }

// "$body*hh\r\n" with the checksum the scenario asks for.
std::string FinishSentence(Device& device, const std::string& body);
// The same without a checksum (pseudo sentences of a total station).
std::string FinishUncheckedSentence(const std::string& body);

// Random bytes for the garbage scenario: never '$' or a line end, and never
// the XON/XOFF characters a flow-controlled line would act on.
std::string GarbageBytes(Device& device, int count);

// What the scenario adds before a burst (garbage, an overlong line).
std::string ScenarioPrefix(Device& device);

}  // namespace devsim
