#pragma once
// A table view that fills its grid lines instead of drawing them: the same
// lines in the same places and colour, for a fraction of the work. The table
// draws each line a pixel at a time, which came to a fifth of painting a grid
// of a dozen columns; a filled line is one run of pixels. It is for tables
// without spanned cells: the table keeps its lines out of spanned cells,
// these lines would cross them.

#include <QTableView>

namespace krv::ui {

class FilledGridView : public QTableView {
  public:
    explicit FilledGridView(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FillGridLines(const QRegion& region);
};

} // namespace krv::ui
