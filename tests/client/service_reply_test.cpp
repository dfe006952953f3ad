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

TEST(JudgeServiceReply, GivesTheBodyOnlyForAWholeAnswer) {
    const Bytes refusal = R"({"success":false,"code":"601","msg":"未登录"})";
    const std::optional<CallFailure> data;
    const auto reply = [](Bytes body, int status, bool complete) {
        return ServiceReply{"http://back.office/x", std::move(body), status, "", complete};
    };
    const auto tooLarge = [](int status) {
        return ServiceReply{"http://back.office/x", "", status, "", false, true};
    };
    const struct {
        const char* name;
        ServiceReply reply;
        std::optional<CallFailure> backOffice;
        std::optional<CallFailure> publicService;
    } cases[] = {
        {"a whole answer", reply("[1]", 200, true), data, data},
        {"no reply", reply("", 0, false), CallFailure::Unreachable, CallFailure::Unreachable},
        {"the time-out message", reply(HttpTimeoutMessage(), 0, false), CallFailure::Unreachable,
         CallFailure::Unreachable},
        {"cut short", reply(R"({"word":"a",)", 200, false), CallFailure::Unreachable,
         CallFailure::Unreachable},
        // The back office's success reply is not known: an empty one is an answer without
        // records; a public service that answers nothing has not answered.
        {"an empty answer", reply("", 200, true), data, CallFailure::Unreachable},
        {"an empty error", reply("", 500, true), CallFailure::Refused, CallFailure::Unreachable},
        {"an error page", reply("<h1>500</h1>", 500, true), CallFailure::Refused,
         CallFailure::Refused},
        {"a redirect not followed to its end", reply("moved", 302, true), CallFailure::Refused,
         CallFailure::Refused},
        {"a refusal of the session", reply(refusal, 200, true), CallFailure::NotSignedIn, data},
        {"a refusal with an error status", reply(refusal, 403, true), CallFailure::NotSignedIn,
         CallFailure::Refused},
        {"the back office's own failure answer", reply(R"({"success":false})", 200, true),
         CallFailure::Refused, data},
        // Over the HTTP layer's limit: nothing of it was kept, whatever its status.
        {"too large", tooLarge(200), CallFailure::Unreadable, CallFailure::Unreadable},
        {"too large, an error status", tooLarge(500), CallFailure::Unreadable,
         CallFailure::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CallResult<Bytes> backOffice = BackOfficeBody(c.reply);
        EXPECT_EQ(FailureOf(backOffice), c.backOffice);
        EXPECT_EQ(JudgeBackOfficeReply(c.reply), c.backOffice);
        if (backOffice.Ok()) {
            EXPECT_EQ(backOffice.Value(), c.reply.body);
        }
        const CallResult<Bytes> publicService = PublicBody(c.reply);
        EXPECT_EQ(FailureOf(publicService), c.publicService);
        EXPECT_EQ(JudgePublicReply(c.reply), c.publicService);
        if (publicService.Ok()) {
            EXPECT_EQ(publicService.Value(), c.reply.body);
        }
    }
}

} // namespace
} // namespace dalmiro
