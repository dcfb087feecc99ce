/*
 * Turns the stopping signals into a flag that run loops can poll. The handler only stores the
 * signal's number; normal code reads it later, unwinds, and may then raise the same signal again.
 * The flag and the saved actions are shared by the whole program, so only one StopSignals may live
 * at a time.
 */
#include "app/common/stop_signals.h"

#include <array>
#include <csignal>
#include <cstdio>

namespace App {
namespace {

constexpr std::array<int, 3> stoppingSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;
std::array<struct sigaction, stoppingSignals.size()> previousActions{};

extern "C" void requestStop(int signal) {
    stopSignal = signal;
}

} // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second one kills
    for (std::size_t i = 0; i < stoppingSignals.size(); ++i) {
        // With no new action this only reads the current one, for the test below and for the
        // destructor.
        sigaction(stoppingSignals[i], nullptr, &previousActions[i]);
        // A signal ignored when the program started (a background job's SIGINT) stays ignored.
        if (previousActions[i].sa_handler != SIG_IGN) {
            sigaction(stoppingSignals[i], &action, nullptr);
        }
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < stoppingSignals.size(); ++i) {
        sigaction(stoppingSignals[i], &previousActions[i], nullptr);
    }
    stopSignal = 0;
}

void StopSignals::endIfStopped() {
    const int signal = stopSignal;
    if (signal == 0) {
        return;
    }
    // Death by a signal skips stdio's usual flush at exit, so buffered output would be lost.
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool stopRequested() {
    return stopSignal != 0;
}

std::string describeStop() {
    switch (stopSignal) {
    case SIGINT:
        return "stopped by SIGINT";
    case SIGTERM:
        return "stopped by SIGTERM";
    case SIGHUP:
        return "stopped by SIGHUP";
    default:
        return "stopped by signal " + std::to_string(stopSignal);
    }
}

} // namespace App
