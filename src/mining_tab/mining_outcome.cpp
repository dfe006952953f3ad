/*
 * Records a mining run's failures and picks its one closing message. A standing sign-in or
 * unsendable-token failure comes first, then the first failure when no row was added, and
 * otherwise the completion.
 */
#include "mining_tab/mining_outcome.h"

#include "app/notices.h"
#include "mining_tab/mining_texts.h"

namespace dalmiro {

void MiningOutcome::Failed(MiningSource source, CallFailure failure) {
    // Not signed in comes first; an id or token unfit to be sent stays unsent all run long.
    if (failure == CallFailure::NotSignedIn || (failure == CallFailure::InvalidValue && !standing_))
        standing_ = failure;
    // Only the run's first failure is kept, whatever its source.
    if (!firstFailure_)
        firstFailure_.emplace(source, failure);
}

void MiningOutcome::Tell(AppContext& ctx, std::string_view completion,
                         std::string_view caption) const {
    if (standing_) {
        TellBackOfficeFailure(ctx, *standing_);
        return;
    }
    if (rowsAdded_ == 0 && firstFailure_) {
        if (firstFailure_->first == MiningSource::Suggest)
            TellUser(ctx, mining_texts::kSuggestUnreachable, MessageIcon::Warning);
        else
            TellBackOfficeFailure(ctx, firstFailure_->second);
        return;
    }
    ctx.ui.ShowMessage(Gbk(completion), Gbk(caption), MessageButtons::Ok, MessageIcon::Information,
                       std::nullopt);
}

} // namespace dalmiro
