// The judging of every reply before it is read: the outermost JSON object's members
// (TopLevelMembers), the back office's failure answer (IsFailureAnswer), the sign-in refusal in a
// reply (IsSignInAnswer) and after a redirect (IsSignInRedirect). What must hold besides running
// on any bytes: a reply that says it succeeded is neither a failure answer nor a refusal; cutting
// at the first zero byte keeps a prefix without one.
//
// Input: the reply body, also taken as the address a redirect ended on.
#include "client/reply_members.h"
#include "client/service_reply.h"
#include "client/sign_in_check.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<JsonMember> members = TopLevelMembers(body);
    for (const JsonMember& member : members) {
        WholeNumber(member);
        IsFalse(member);
    }
    const bool failure = IsFailureAnswer(body);
    const bool refusal = IsSignInAnswer(body);
    if (SaysSucceeded(members)) {
        FUZZ_CHECK(!failure);
        FUZZ_CHECK(!refusal);
    }
    const std::string_view prefix = UpToFirstZeroByte(body);
    FUZZ_CHECK(body.starts_with(prefix));
    FUZZ_CHECK(prefix.find('\0') == std::string_view::npos);
    FUZZ_CHECK(prefix.size() == body.size() || body[prefix.size()] == '\0');
    IsSignInRedirect("http://127.0.0.1:8080/bpenv/getLoginUserInfo.htm", body);
    return 0;
}
