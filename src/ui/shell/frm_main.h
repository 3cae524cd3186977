#pragma once
// The main window: the frame every editor window lives in. It labels itself
// from the language file, keeps its placement per user, and on closing asks
// to save a changed codeplug before it lets the program end.

#include <QMainWindow>
#include <functional>

#include "core/shell/app_context.h"

class QMdiArea;

namespace krv::ui {

// Twips, the unit window placement is stored in: 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);

    // The main window's labelling routine.
    void Change_Language();
    QMdiArea* mdiArea() const { return mdiArea_; }

    // Hooks for the parts of the program that join later: the dirty check
    // and Save (true when saved), and closing the serial port.
    std::function<bool()> isDirty;
    std::function<bool()> saveDocument;
    std::function<void()> closePort;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RestorePlacement();
    void StorePlacement();

    AppContext& context_;
    QMdiArea* mdiArea_;
};

} // namespace krv::ui
