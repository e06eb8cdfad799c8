#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// Calls `pump` (a frame: Peer::Service, World::Step, ...) until `done` holds or `cap` of real time
// has passed; true when `done` held. Sleeps a little between rounds so a server thread gets the CPU.
template <typename Pump, typename Done>
bool PumpUntil(Pump&& pump, Done&& done, std::chrono::milliseconds cap = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + cap;
    while (true) {
        pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Pumps for `span` of real time regardless (to show that something does not happen).
template <typename Pump>
void PumpFor(Pump&& pump, std::chrono::milliseconds span) {
    auto deadline = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < deadline) {
        pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace test_support
