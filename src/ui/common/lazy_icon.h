#pragma once
// An icon that is made the first time it is drawn, measured or asked about.
// Qt's widgets ask the style for icons they show only on demand (the menu
// bar's overflow arrow, a window frame's system menu) as they are built;
// making those from their image files would read the files, and load the
// image plugins, for icons that may never appear.

#include <QIcon>
#include <functional>

namespace krv::ui {

QIcon LazyIcon(std::function<QIcon()> make);

} // namespace krv::ui
