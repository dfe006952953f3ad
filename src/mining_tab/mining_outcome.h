#pragma once
// What a mining run ("自动淘词", "极速") met on its way, and the one message it ends with. A
// request that gives nothing never stops a run: the step adds nothing and the run goes on. At the
// end the merchant reads one message:
//   - the sign-in line, once, when the back office refused the session or token at any point
//     (the rows gathered meanwhile stay: the suggestions need no sign-in); otherwise the line
//     that says a back-office request went unsent for a token unfit to be sent;
//   - why, when the run added no row and a request failed (the back office or the suggestion
//     service could not be reached or did not take it), rather than a completion over nothing;
//   - otherwise the completion message.
#include "app/context.h"
#include "net/call_result.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace dalmiro {

enum class MiningSource { BackOffice, Suggest };

class MiningOutcome {
  public:
    // The data of a call; an empty value when it failed, whose failure is remembered.
    template <typename T> T Take(CallResult<T> result, MiningSource source) {
        if (result.Ok())
            return std::move(result).Value();
        Failed(source, result.Failure());
        return T{};
    }
    void AddedRows(std::size_t count) { rowsAdded_ += count; }

    // Shows the run's last message (see the top of this file); the completion is a UTF-8 text
    // with its caption, shown with the information icon.
    void Tell(AppContext& ctx, std::string_view completion, std::string_view caption) const;

  private:
    void Failed(MiningSource source, CallFailure failure);

    // NotSignedIn or InvalidValue: told whatever else the run gathered.
    std::optional<CallFailure> standing_;
    std::optional<std::pair<MiningSource, CallFailure>> firstFailure_;
    std::size_t rowsAdded_ = 0;
};

} // namespace dalmiro
