#pragma once

#include <string>
#include <utility>
#include <variant>

namespace mz {

/// What went wrong, as far as a caller needs to decide what to do next.
enum class ErrorCode {
    Io,           ///< a file could not be opened, read or written
    Format,       ///< a file's content does not follow its format
    LegacyFormat, ///< a map file of the older format without an identifier line
    ForeignFile,  ///< an existing file is not of the kind the command would replace
    Refused,      ///< the command refuses the input (the message says why)
    Database,     ///< the work database failed
    NotADatabase, ///< "my.mdb" exists but is not a database of ours; it is left untouched
};

/// An error as a value: a code for the caller's logic and a message for the user. The message is
/// UTF-8 and complete, naming the file, line or row at fault.
struct Error {
    ErrorCode code;
    std::string message;
};

/// Either a value or an error. No exception crosses a library boundary; functions that can fail
/// return one of these.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/// The result of an operation that gives nothing back but may fail.
using Status = Result<std::monostate>;

inline Status success() {
    return Status(std::monostate{});
}

inline Error makeError(ErrorCode code, std::string message) {
    return Error{code, std::move(message)};
}

} // namespace mz
