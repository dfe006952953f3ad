// How a reply of an outside service is judged before it is read: data only when it arrived whole
// with a success status and, on the back office, is no refusal of the session or token.
#include "client/service_reply.h"

#include "net/http.h"

#include <gtest/gtest.h>

#include <optional>

namespace dalmiro {
namespace {

template <typename T> std::optional<CallFailure> FailureOf(const CallResult<T>& result) {
    return result.Ok() ? std::nullopt : std::optional<CallFailure>(result.Failure());
}

TEST(JudgeServiceReply, GivesTheBodyOnlyForAWholeSuccessfulAnswer) {
    const Bytes refusal = R"({"success":false,"code":"601","msg":"x"})";
    const std::optional<CallFailure> data;
    const struct {
        const char* name;
        ServiceReply reply;
        std::optional<CallFailure> backOffice;
        std::optional<CallFailure> publicService;
    } cases[] = {
        {"a whole answer", {"[1]", 200, "", true}, data, data},
        {"no reply", {"", 0, "", false}, CallFailure::Unreachable, CallFailure::Unreachable},
        {"the time-out message",
         {HttpTimeoutMessage(), 0, "", false},
         CallFailure::Unreachable,
         CallFailure::Unreachable},
        {"cut short",
         {R"({"word":"a",)", 200, "", false},
         CallFailure::Unreachable,
         CallFailure::Unreachable},
        {"an empty answer",
         {"", 200, "", true},
         CallFailure::Unreachable,
         CallFailure::Unreachable},
        {"an empty error", {"", 500, "", true}, CallFailure::Unreachable, CallFailure::Unreachable},
        {"an error page",
         {"<h1>500</h1>", 500, "", true},
         CallFailure::Refused,
         CallFailure::Refused},
        {"a redirect not followed to its end",
         {"moved", 302, "", true},
         CallFailure::Refused,
         CallFailure::Refused},
        {"a refusal of the session", {refusal, 200, "", true}, CallFailure::NotSignedIn, data},
        {"a refusal with an error status",
         {refusal, 403, "", true},
         CallFailure::NotSignedIn,
         CallFailure::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CallResult<Bytes> backOffice = JudgeBackOfficeReply(c.reply);
        EXPECT_EQ(FailureOf(backOffice), c.backOffice);
        if (backOffice.Ok()) {
            EXPECT_EQ(backOffice.Value(), c.reply.body);
        }
        const CallResult<Bytes> publicService = JudgePublicReply(c.reply);
        EXPECT_EQ(FailureOf(publicService), c.publicService);
        if (publicService.Ok()) {
            EXPECT_EQ(publicService.Value(), c.reply.body);
        }
    }
}

} // namespace
} // namespace dalmiro
