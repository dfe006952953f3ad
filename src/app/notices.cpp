#include "app/notices.h"

#include "app/file_name_text.h"
#include "app/notice_texts.h"

namespace dalmiro {

void TellUser(AppContext& ctx, std::string_view utf8Text, MessageIcon icon) {
    ctx.ui.ShowMessage(Gbk(utf8Text), Gbk(notice_texts::kCaption), MessageButtons::Ok, icon,
                       std::nullopt);
}

void TellAboutFile(AppContext& ctx, std::string_view utf8Text, std::string_view localPath) {
    ctx.ui.ShowMessage(Gbk(utf8Text) + FileNameText(localPath), Gbk(notice_texts::kCaption),
                       MessageButtons::Ok, MessageIcon::None, std::nullopt);
}

void TellSignIn(AppContext& ctx) {
    TellUser(ctx, notice_texts::kSignIn, MessageIcon::Warning);
}

void TellBackOfficeFailure(AppContext& ctx, CallFailure failure) {
    switch (failure) {
    case CallFailure::NotSignedIn:
        TellSignIn(ctx);
        return;
    case CallFailure::Unreachable:
        TellUser(ctx, notice_texts::kBackOfficeUnreachable, MessageIcon::Warning);
        return;
    case CallFailure::Refused:
        TellUser(ctx, notice_texts::kBackOfficeRefused, MessageIcon::Warning);
        return;
    case CallFailure::Unreadable:
        TellUser(ctx, notice_texts::kBackOfficeUnreadable, MessageIcon::Warning);
        return;
    case CallFailure::InvalidValue:
        TellUser(ctx, notice_texts::kBackOfficeValueInvalid, MessageIcon::Warning);
        return;
    }
}

} // namespace dalmiro
