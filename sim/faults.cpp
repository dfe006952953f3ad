/*
 * Builds Fault values, parses fault text into a single Fault, spoils reply bodies, and keeps a
 * mutex-guarded table of faults by path. ParseFault folds '+'-joined parts into one Fault: the
 * last part with a kind sets the kind, and a delay sits beside any kind. The server takes a
 * request's fault from FaultTable::Take, which looks up the exact path first, then "*", and counts
 * down faults set for a number of replies.
 */
#include "faults.h"

#include <charconv>

namespace dalmiro::sim {
namespace {

// Accepts only text that is entirely a non-negative decimal number: "" fails (from_chars reports
// an error), "12x" fails because `end` stops short, "-5" fails on the sign check, and a value too
// large for long long fails with result_out_of_range.
std::optional<long long> Number(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// The kind stays kNone, so only the wait applies.
Fault Fault::Delay(int ms) {
    Fault f;
    f.delayMs = ms;
    return f;
}

Fault Fault::Hang(int holdMs) {
    Fault f;
    f.kind = FaultKind::kHang;
    f.holdMs = holdMs;
    return f;
}

Fault Fault::ErrorStatus(int status) {
    Fault f;
    f.kind = FaultKind::kErrorStatus;
    f.status = status;
    return f;
}

Fault Fault::Truncated() {
    Fault f;
    f.kind = FaultKind::kTruncate;
    return f;
}

Fault Fault::Oversized(std::size_t size, BodyLength length) {
    Fault f;
    f.kind = FaultKind::kOversize;
    f.size = size;
    f.length = length;
    return f;
}

Fault Fault::InvalidBytes() {
    Fault f;
    f.kind = FaultKind::kInvalidBytes;
    return f;
}

Fault Fault::Reset() {
    Fault f;
    f.kind = FaultKind::kReset;
    return f;
}

Fault Fault::Empty() {
    Fault f;
    f.kind = FaultKind::kEmpty;
    return f;
}

std::optional<Fault> ParseFault(std::string_view text) {
    Fault fault;
    bool any = false;
    // An empty text never enters the loop, leaves `any` false and is rejected.
    bool more = !text.empty();
    while (more) {
        std::size_t plus = text.find('+');
        std::string_view part = text.substr(0, plus);
        // `more` is set before `text` is cut, so a trailing '+' ("delay:5+") yields one more,
        // empty part, whose empty name matches nothing and fails the whole parse.
        more = plus != std::string_view::npos;
        text = more ? text.substr(plus + 1) : std::string_view();
        std::size_t colon = part.find(':');
        std::string_view name = part.substr(0, colon);
        std::optional<long long> arg;
        if (colon != std::string_view::npos) {
            arg = Number(part.substr(colon + 1));
            // A colon with a bad number ("hang:x", "delay:") rejects the whole text, not just this
            // part.
            if (!arg) {
                return std::nullopt;
            }
        }
        // A delay needs its argument: a bare "delay" falls through to the final else and fails.
        if (name == "delay" && arg && *arg <= 600'000) {
            fault.delayMs = static_cast<int>(*arg);
        } else if (name == "hang" && (!arg || *arg <= 600'000)) {
            fault.kind = FaultKind::kHang;
            fault.holdMs = arg ? static_cast<int>(*arg) : 0;
        } else if (name == "status" && (!arg || (*arg >= 100 && *arg <= 599))) {
            fault.kind = FaultKind::kErrorStatus;
            fault.status = arg ? static_cast<int>(*arg) : 500;
        } else if (name == "truncate" && !arg) {
            fault.kind = FaultKind::kTruncate;
        } else if ((name == "oversize" || name == "oversize-chunked") &&
                   (!arg || *arg <= (1LL << 30))) {
            fault.kind = FaultKind::kOversize;
            fault.length = name == "oversize" ? BodyLength::Announced : BodyLength::Unannounced;
            if (arg) {
                fault.size = static_cast<std::size_t>(*arg);
            }
        } else if (name == "invalid" && !arg) {
            fault.kind = FaultKind::kInvalidBytes;
        } else if (name == "reset" && !arg) {
            fault.kind = FaultKind::kReset;
        } else if (name == "empty" && !arg) {
            fault.kind = FaultKind::kEmpty;
        } else {
            return std::nullopt;
        }
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    return fault;
}

// Halves by bytes, so an odd size puts the extra byte after the middle marker: a 5-byte body keeps
// bytes 0–1, then the marker, then bytes 2–4. An empty body gives three markers in a row.
std::string WithInvalidBytes(std::string body) {
    std::string out(kInvalidBytes);
    out.append(body, 0, body.size() / 2);
    out += kInvalidBytes;
    out.append(body, body.size() / 2, std::string::npos);
    out += kInvalidBytes;
    return out;
}

std::string ErrorPage(int status) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::to_string(status) +
           "</title></head><body><h1>" + std::to_string(status) +
           " 服务暂时不可用</h1><p>请稍后再试。</p></body></html>\n";
}

void FaultTable::Set(std::string path, Fault fault) {
    std::lock_guard lock(mutex_);
    // Replaces any fault already set for the path, including its remaining reply count.
    faults_[std::move(path)] = fault;
}

void FaultTable::Clear(const std::string& path) {
    std::lock_guard lock(mutex_);
    faults_.erase(path);
}

void FaultTable::ClearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

Fault FaultTable::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(path);
    if (it == faults_.end()) {
        // The path's own entry always wins over "*", even when the "*" entry was set later.
        it = faults_.find("*");
    }
    if (it == faults_.end()) {
        return Fault{};
    }
    // Copied before the countdown, so the returned fault's `replies` shows the count before this
    // reply. With replies 2, the first Take leaves 1 and the second erases the entry. replies 0 is
    // never decremented, so that fault stays until cleared. A counted "*" fault is used up by
    // requests to any path.
    const Fault fault = it->second;
    if (fault.replies > 0 && --it->second.replies == 0) {
        faults_.erase(it);
    }
    return fault;
}

} // namespace dalmiro::sim
