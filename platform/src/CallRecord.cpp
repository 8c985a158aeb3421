/*
 * Gives typed access to recorded call arguments, renders calls as readable text, and keeps a
 * mutex-guarded log of calls in the order they were added. Reading an argument never throws for a
 * bad index or type; it yields a neutral value instead. The log's queries return copies made under
 * the lock, so results stay unchanged while other threads go on adding.
 */
#include "platform/CallRecord.h"

#include <cstdio>

namespace platform {

namespace {

// The stored type must match exactly, with no conversion: integer() on an argument recorded as the
// double 3.0 gives 0, not 3.
template <class T> T argAs(const std::vector<Arg>& args, std::size_t i, T fallback) {
    if (i >= args.size())
        return fallback;
    if (const T* value = std::get_if<T>(&args[i]))
        return *value;
    return fallback;
}

std::string describeArg(const Arg& arg) {
    if (std::holds_alternative<std::monostate>(arg))
        return "null";
    if (const bool* b = std::get_if<bool>(&arg))
        return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&arg))
        return std::to_string(*n);
    if (const double* d = std::get_if<double>(&arg)) {
        char buffer[64];
        // Six significant digits are kept, so 0.5 prints as 0.5 but 1234567.0 prints as
        // 1.23457e+06.
        std::snprintf(buffer, sizeof buffer, "%g", *d);
        return buffer;
    }
    // The string is quoted but not escaped, so quotes inside it appear as they are.
    return "\"" + std::get<std::string>(arg) + "\"";
}

} // namespace

std::string ArgList::text(std::size_t i) const {
    return argAs<std::string>(args, i, std::string());
}
std::int64_t ArgList::integer(std::size_t i) const {
    return argAs<std::int64_t>(args, i, 0);
}
double ArgList::real(std::size_t i) const {
    return argAs<double>(args, i, 0.0);
}
bool ArgList::flag(std::size_t i) const {
    return argAs<bool>(args, i, false);
}

bool ArgList::isNull(std::size_t i) const {
    // An index past the end is not null; this tells a recorded null from an argument that was not
    // passed.
    return i < args.size() && std::holds_alternative<std::monostate>(args[i]);
}

std::string ArgList::describe() const {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += describeArg(args[i]);
    }
    return out + ")";
}

std::string Call::toString() const {
    // With target "TDCCMission" and name "onBegin" the text starts "TDCCMission.onBegin("; without
    // a target it starts at the name.
    std::string head = target.empty() ? name : target + "." + name;
    return head + describe();
}

void CallLog::add(Call call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
}

std::vector<Call> CallLog::all() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<Call> CallLog::named(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> out;
    for (const Call& call : m_calls)
        if (call.name == name)
            out.push_back(call);
    return out;
}

std::size_t CallLog::count(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const Call& call : m_calls)
        if (call.name == name)
            ++n;
    return n;
}

std::vector<std::string> CallLog::names() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const Call& call : m_calls)
        out.push_back(call.name);
    return out;
}

void CallLog::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

} // namespace platform
