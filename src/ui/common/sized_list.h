#pragma once
// A list (combo box) sized for a number of characters instead of for its
// items, with room for an item icon: the size the combo box gives under its
// minimum-contents-length-with-icon policy. Setting that policy builds the
// list's popup at once (its frame, a list view with its scroll bars, the
// model hook-up), for every list of a window, though a person opens one or
// two of them; this list builds its popup only when it is opened.

#include <QComboBox>

namespace krv::ui {

class SizedList final : public QComboBox {
  public:
    // characters: the width, as setMinimumContentsLength takes it.
    explicit SizedList(int characters, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};

} // namespace krv::ui
