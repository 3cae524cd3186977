/*
 * Lets this program's own file problems travel in a std::error_code beside system errors, and
 * joins a path and a reason into the text and notice shown for a failed file. MakeFileError ties
 * every code to one category object, and FileErrorNotice takes the reason from whatever code it is
 * given.
 */
#include "core/files/file_error.h"

#include "core/lang/message_ids.h"

namespace krv {
namespace {

class FileProblemCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "krv-file"; }
    // Values outside FileProblem fall through the switch to the fallback text.
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::NotRegularFile:
            return "Not a regular file";
        case FileProblem::TooShort:
            return "Too short for a codeplug";
        }
        return "Unknown file problem";
    }
};

} // namespace

std::error_code MakeFileError(FileProblem problem) {
    // Categories compare by address, so the single static object makes equal problems give equal
    // codes on every call.
    static const FileProblemCategory category;
    return {static_cast<int>(problem), category};
}

std::string FileErrorText(std::string_view path, std::string_view reason) {
    std::string text(path);
    text += ": ";
    text += reason;
    return text;
}

Notice FileErrorNotice(const std::filesystem::path& path, const std::error_code& error) {
    // A failure without a code still names a reason rather than "Success".
    const std::string reason =
        error ? error.message() : std::make_error_code(std::errc::io_error).message();
    return Notice{msg::FileReadError,
                  {},
                  NoticeIcon::None,
                  {path.string(), reason},
                  {FileErrorText(path.string(), reason)}};
}

} // namespace krv
