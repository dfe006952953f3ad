#pragma once
// What every fuzz target shares: reading its input as a few choices followed by texts, and
// stopping the run when something that must hold does not. A failed check prints what failed and
// aborts, so that libFuzzer keeps the input as a finding and the corpus replay fails.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace dalmiro::fuzz {

// The input of one run, read from the front.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next byte; 0 once the input is used up.
    unsigned char Byte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto b = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // A piece whose length (0 to maxLength) is given by the next byte.
    std::string_view Piece(std::size_t maxLength) {
        // The length byte is taken first: the rest is measured after it is gone.
        const std::size_t wanted = Byte() % (maxLength + 1);
        const std::size_t length = std::min(wanted, rest_.size());
        const std::string_view piece = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return piece;
    }
    // Everything not read yet.
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

[[noreturn]] inline void CheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

// Whether every byte is ASCII (below 0x80).
inline bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace dalmiro::fuzz

// Stops the run when `condition` is false.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : ::dalmiro::fuzz::CheckFailed(#condition, __FILE__, __LINE__))
