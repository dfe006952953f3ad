/*
 * Writes one list column to a keyword file and tells the merchant how it went.
 */
#include "lists/keyword_export.h"

#include "app/file_name_text.h"
#include "app/notices.h"
#include "lists/keyword_file.h"
#include "lists/list_texts.h"
#include "lists/whole_file.h"

#include <string>
#include <vector>

namespace dalmiro {

bool ExportKeywordColumn(AppContext& ctx, ControlId list, int column, const Text& fileName,
                         const KeywordExportTexts& texts) {
    const std::vector<Text> keywords = ctx.ui.ListColumnTexts(list, column);
    const std::string folder = KeywordFileFolder(ctx.folders);
    const std::string path = folder + "/" + LocalFileName(fileName);
    // The write is tried only when a keyword folder was found and the name is plain; otherwise the
    // && stops before WriteFileWhole, so no file is created.
    const bool written =
        !folder.empty() && IsPlainFileName(fileName) &&
        WriteFileWhole(path, [&](std::ostream& out) { WriteKeywordFile(out, keywords); });
    if (!written)
        TellAboutFile(ctx, texts.notWritten, folder.empty() ? LocalFileName(fileName) : path);
    else if (folder == ctx.folders.program)
        TellUser(ctx, texts.written, MessageIcon::None);
    else // the merchant would look for it beside the program
        TellAboutFile(ctx,
                      std::string(texts.written) + "\n" +
                          std::string(list_texts::kKeywordsWrittenElsewhere),
                      path);
    return written;
}

} // namespace dalmiro
