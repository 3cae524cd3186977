#pragma once
// The complete list of message ids, for checking that both language files
// have a text for every one of them.

#include <vector>

namespace krv::lang {

// Every id of message_ids.h, each range expanded to its single ids; sorted,
// each id once.
std::vector<int> AllMessageIds();

} // namespace krv::lang
