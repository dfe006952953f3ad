#pragma once
// Misbehaviour switches, set per path (or "*" for every path), so that tests can show how the
// client copes with slow, broken and hostile replies.
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace dalmiro::sim {

enum class FaultKind {
    kNone,
    kHang,         // answer nothing until the server stops, or until `holdMs` passes when set
    kErrorStatus,  // the status (500 by default) with a short error page; the path does nothing
    kTruncate,     // Content-Length of the whole reply, half of it sent, then the connection closed
    kOversize,     // the reply padded with spaces to `size` bytes, its length as `length` says
    kInvalidBytes, // kInvalidBytes put at the start, the middle and the end of the reply
    // The connection reset (TCP RST) before anything is sent; the path does nothing. Where the
    // system offers no way to find the connection, an empty 500 reply instead.
    kReset,
    kEmpty, // status 200 with the path's content type and an empty body; the path does nothing
};

// Whether an oversized reply says its length in advance (Content-Length) or sends its body in
// chunks, so that the client learns its size only as the bytes arrive.
enum class BodyLength { Announced, Unannounced };

struct Fault {
    FaultKind kind = FaultKind::kNone;
    int delayMs = 0; // waited before anything else, with any kind
    int status = 500;
    std::size_t size = 6u << 20;
    BodyLength length = BodyLength::Announced;
    // How long a hang holds the request (0: until the server stops). A held request ties up one
    // of the server's workers, so tests whose client gives up early let it go after a while.
    int holdMs = 0;
    // How many replies it spoils before the path behaves again (0: every one until cleared).
    int replies = 0;

    static Fault Delay(int ms);
    static Fault Hang(int holdMs = 0);
    static Fault ErrorStatus(int status = 500);
    static Fault Truncated();
    static Fault Oversized(std::size_t size = 6u << 20, BodyLength length = BodyLength::Announced);
    static Fault InvalidBytes();
    static Fault Reset();
    static Fault Empty();
};

// Bytes that are neither UTF-8 nor GBK.
inline constexpr std::string_view kInvalidBytes = "\xFF\xFE\xC3\x28\xFF";

// Parses "delay:MS", "hang" or "hang:MS", "status:CODE", "truncate", "oversize:BYTES" (or
// "oversize-chunked:BYTES", its length unannounced), "invalid",
// "reset", "empty", several joined with '+' ("delay:500+truncate"); nullopt for anything else.
std::optional<Fault> ParseFault(std::string_view text);

std::string WithInvalidBytes(std::string body);
std::string ErrorPage(int status);

class FaultTable {
  public:
    void Set(std::string path, Fault fault);
    void Clear(const std::string& path);
    void ClearAll();
    // The fault for a request to the path being answered: the one set for the path, else the one
    // set for "*", else none. A fault set for a number of replies counts this one and is cleared
    // with the last.
    Fault Take(const std::string& path);

  private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

} // namespace dalmiro::sim
