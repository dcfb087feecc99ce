#pragma once

#include <functional>

namespace App {

// Runs the body of a program's main so that nothing escapes it: an exception is logged as an error
// naming the program, and the program exits with 1 once everything has unwound (an uncaught
// exception would end it without unwinding, leaving scratch folders and half-written state behind).
int runGuarded(const char* program, const std::function<int()>& body);

} // namespace App
