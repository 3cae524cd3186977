#pragma once
// Answering the modal boxes and dialogs a window opens, from a timer that
// runs inside their event loops.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace krv::test {

// Answers message boxes in the order given and keeps their texts. A box
// nobody expected fails the test and is dismissed with Escape.
class BoxAnswers {
  public:
    explicit BoxAnswers(std::deque<QMessageBox::StandardButton> answers = {})
        : answers_(std::move(answers)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    void Expect(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
    bool AllAnswered() const { return answers_.empty(); }

    QStringList texts;
    QStringList titles;

  private:
    void Poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible() || box == last_) {
                continue;
            }
            last_ = box;
            texts << box->text();
            titles << box->windowTitle();
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
                box->reject();
                return;
            }
            const auto answer = answers_.front();
            answers_.pop_front();
            QAbstractButton* button = box->button(answer);
            if (button == nullptr) {
                ADD_FAILURE() << "the box has no such button: " << box->text().toStdString();
                box->reject();
                return;
            }
            button->click();
            return;
        }
    }

    std::deque<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// Runs act on the next visible top-level window of type Dialog (a modal
// dialog that a command opened and waits on); gives up after two seconds.
template <typename Dialog> void WhenShown(std::function<void(Dialog*)> act, int triesLeft = 400) {
    QTimer::singleShot(5, [act, triesLeft] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        if (triesLeft == 0) {
            ADD_FAILURE() << "the awaited dialog never opened";
            return;
        }
        WhenShown<Dialog>(act, triesLeft - 1); // not shown yet
    });
}

} // namespace krv::test
