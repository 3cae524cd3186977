#pragma once
// The hand-over to another installed program version: a radio or a file
// that belongs to another version is taken over by that version's program,
// started from its own folder beside this one.

#include <optional>
#include <string_view>

#include "core/link/transfer.h"
#include "core/shell/app_context.h"

namespace krv::io {

// Starts the program version that handles dataVersion (a radio firmware or
// a file's version tag): the file of this program's name in that version's
// folder under the settings root, as a process of its own. Returns nothing
// when it started, else the message to show (no such version; its program
// is missing or would not start). Either way the caller ends this program
// at once, without saving settings.
std::optional<Notice> LaunchProgramFor(const AppContext& context, std::string_view dataVersion);

// Whether the program version that handles dataVersion is installed; when it
// is not, the message that says so. Asked before the user is offered the
// hand-over, so nobody is asked to start a version that is not there.
std::optional<Notice> MissingProgramFor(const AppContext& context, std::string_view dataVersion);

} // namespace krv::io
