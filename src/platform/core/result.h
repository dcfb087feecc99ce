#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Platform {

// An operation's failure, with a message that names the file or value involved.
struct Error {
    std::string message;
};

// A value or the error that prevented it. Engine facilities return these instead of throwing; a caller
// that has no use for the outcome says so with `(void)` and a comment giving the reason.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

// The outcome of an operation that produces nothing but may fail, read as `if (!status.ok())`. It has
// no conversion to bool on purpose: a test of the status itself would read as "failed" to some and
// "succeeded" to others.
class [[nodiscard]] Status {
public:
    Status() = default; // success
    Status(Error error) : error_(std::move(error)) {}
    static Status success() { return {}; }

    bool ok() const { return !error_.has_value(); }
    // Only for a failed status.
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

} // namespace Platform
