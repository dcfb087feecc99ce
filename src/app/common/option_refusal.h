#pragma once

#include <CLI/CLI.hpp>

#include "platform/core/result.h"

namespace App {

// The option parsers refuse what CLI11 cannot check (numbers as people write them, the scene, the
// output files, the log variable) by throwing inside their parse call, so that every refusal is
// printed the same way: the message, then the pointer to --help, and a non-zero exit.
inline void refuseIfFailed(const Platform::Status& status) {
    if (!status.ok()) {
        throw CLI::ValidationError(status.error().message);
    }
}

template <class T> void refuseIfFailed(const Platform::Result<T>& result) {
    if (!result) {
        throw CLI::ValidationError(result.error().message);
    }
}

} // namespace App
