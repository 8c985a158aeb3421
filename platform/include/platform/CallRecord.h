#pragma once
// The record every stand-in keeps: one entry per call received, in order, with its arguments.
// Reading an argument of another type (or past the end) yields an empty value, never a fault.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A null (Java null, missing text), a boolean, an integer (ints and longs), a real or a text.
using Arg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

struct ArgList {
    std::vector<Arg> args;

    std::size_t size() const { return args.size(); }
    std::string text(std::size_t i) const;
    std::int64_t integer(std::size_t i) const;
    double real(std::size_t i) const;
    bool flag(std::size_t i) const;
    bool isNull(std::size_t i) const;
    // "(\"a\", 3, true)"
    std::string describe() const;
};

struct Call : ArgList {
    std::string name;
    // The object the call went to, when it matters (an analytics account id); else empty.
    std::string target;

    std::string toString() const;
};

// Thread-safe list of calls.
class CallLog {
public:
    void add(Call call);
    std::vector<Call> all() const;
    std::vector<Call> named(const std::string& name) const;
    std::size_t count(const std::string& name) const;
    std::vector<std::string> names() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

} // namespace platform
