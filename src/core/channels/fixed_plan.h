#pragma once
// The built-in template of the 80-channel band: the fixed channel plan the
// radios of that band carry, on top of the built-in feature defaults. The
// build writes it as Init/KRV26T_1.dat, so its content is code to review
// rather than an opaque file.

#include "core/model/record.h"

namespace krv {

CodeplugRecord BuildFixedPlanTemplate();

} // namespace krv
