#pragma once
// Makes the six feature windows known to the main window, which enables
// their menu items and tree nodes and opens each at most once.

namespace krv::ui {

class CodeplugDocument;
class frmMain;

void RegisterFeatureWindows(frmMain& window, CodeplugDocument& document);

} // namespace krv::ui
