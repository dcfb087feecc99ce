/*
 * Runs a program's body inside a try block and turns whatever it throws into a logged line and
 * exit code 1.
 */
#include "app/common/guarded_main.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace App {

int runGuarded(const char* program, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        Platform::Log::error(std::string(program) + ": " + e.what());
    } catch (...) {
        Platform::Log::error(std::string(program) + ": an unknown exception");
    }
    return 1;
}

} // namespace App
