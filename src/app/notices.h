#pragma once
// What commands tell the user: one short line in a message box captioned "信息：", the one line
// that asks for signing in, and why a back-office call gave nothing.
#include "app/context.h"
#include "net/call_result.h"

#include <string_view>

namespace dalmiro {

// Shows one of the fixed texts (a UTF-8 literal) in a message box without owner window.
void TellUser(AppContext& ctx, std::string_view utf8Text,
              MessageIcon icon = MessageIcon::Information);

// Shows a fixed text followed by a file's path (local file-system encoding), in a message box
// without owner window and without icon, as every message about a file read or written shows:
// where a file went, or which file could not be read or written.
void TellAboutFile(AppContext& ctx, std::string_view utf8Text, std::string_view localPath);

// Asks the user to sign in on the first tab and switch tabs afterwards (which fetches the token).
void TellSignIn(AppContext& ctx);

// The one line (UTF-8) that says why a back-office call gave nothing (the sign-in line for
// NotSignedIn), for a command that tells it elsewhere than in a message box.
std::string_view BackOfficeFailureText(CallFailure failure);

// Tells the user why a back-office call gave nothing: the sign-in line, that the back office
// could not be reached, did not take the request or sent a reply that could not be read, or that
// an id or the token it gave was not fit to be sent.
void TellBackOfficeFailure(AppContext& ctx, CallFailure failure);

} // namespace dalmiro
