#pragma once
// What the six feature windows share: they show one block of the working
// record, send every change through the document as one step named by the
// window, take the corrections their opening makes as one step of its own,
// and show the record again whenever it changes elsewhere (another window,
// Undo).

#include "core/model/record.h"
#include "core/shell/app_context.h"
#include "ui/document/codeplug_document.h"

#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace krv::ui {

class FeatureWindow : public QWidget {
    Q_OBJECT
  public:
    const CodeplugRecord& record() const { return document_.record(); }

  protected:
    // name: the window's objectName; title: its caption's message id.
    FeatureWindow(CodeplugDocument& document, const char* name, int title, int helpTopic,
                  QWidget* parent);

    // The user's change, one step named by the window.
    void Edit(const std::function<void(CodeplugRecord&)>& edit);
    // Runs the window's corrections as one step and shows the record; the
    // window's constructor calls it once its controls exist.
    void Open(const std::function<void(CodeplugRecord&)>& normalise);
    // Fills every control from the record without storing anything.
    virtual void ShowValues() = 0;
    // The Close and Help row under the window's content.
    void AddButtonRow(QVBoxLayout* layout);

    QString T(int id) const;
    AppContext& context() const { return document_.context(); }

    CodeplugDocument& document_;

  private:
    int helpTopic_;
};

} // namespace krv::ui
