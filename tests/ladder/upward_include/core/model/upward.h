#pragma once
// A deliberately wrong tree: the record folder reaching up into the shell.
// The ladder check must refuse it.

#include "core/model/record.h"
#include "core/shell/app_context.h"
