/*
 * Shows fixed UTF-8 texts in message boxes: each text and the caption go through Gbk before
 * ctx.ui.ShowMessage, with an Ok button and no owner window. TellBackOfficeFailure sends
 * NotSignedIn to TellSignIn and turns every other failure into a warning that uses the text
 * BackOfficeFailureText picks.
 */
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

std::string_view BackOfficeFailureText(CallFailure failure) {
    switch (failure) {
    case CallFailure::NotSignedIn:
        break;
    case CallFailure::Unreachable:
        return notice_texts::kBackOfficeUnreachable;
    case CallFailure::Refused:
        return notice_texts::kBackOfficeRefused;
    case CallFailure::Unreadable:
        return notice_texts::kBackOfficeUnreadable;
    case CallFailure::InvalidValue:
        return notice_texts::kBackOfficeValueInvalid;
    }
    // NotSignedIn breaks out of the switch to reach this line, as does any value the cases do not
    // list, so both get the sign-in line.
    return notice_texts::kSignIn;
}

void TellBackOfficeFailure(AppContext& ctx, CallFailure failure) {
    if (failure == CallFailure::NotSignedIn)
        TellSignIn(ctx);
    else
        TellUser(ctx, BackOfficeFailureText(failure), MessageIcon::Warning);
}

} // namespace dalmiro
