#include "ui/features/feature_form.h"

#include "io/program_folder.h"
#include "ui/common/help_file.h"
#include "ui/common/sized_list.h"
#include "ui/common/text_box_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QUrl>
#include <algorithm>

namespace krv::ui {

QFormLayout* MakeFeatureForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QString ControlName(std::string_view field) {
    return QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
}

namespace {

constexpr int kShortList = 32;

} // namespace

QComboBox* AddListRow(QFormLayout* form, const QString& name, const QString& label,
                      const QStringList& items) {
    auto* list = new SizedList(3);
    list->setObjectName(name);
    // A string list model is far lighter than the combo box's own item model
    // for the lists of 250 numbers and for the lists refilled as the record
    // changes (those start empty). A fixed list of up to a few dozen items
    // (the key functions) keeps the combo box's own model: replacing a model
    // costs more than filling it.
    if (items.isEmpty() || items.size() > kShortList) {
        list->setModel(new QStringListModel(list));
    }
    FillList(list, items);
    list->setMaxVisibleItems(16);
    MoveFocusOnEnter(list);
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("Label_") + name);
    caption->setBuddy(list);
    form->addRow(caption, list);
    return list;
}

QCheckBox* AddCheckRow(QFormLayout* form, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    MoveFocusOnEnter(box);
    form->addRow(box);
    return box;
}

void SetRowVisible(QFormLayout* form, QWidget* control, bool visible) {
    // A row is visible from the start, unless it was hidden. Showing it again
    // while the form is not yet on its window would show its controls on
    // their own, as top-level windows.
    const bool hidden =
        control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (hidden == visible) {
        form->setRowVisible(control, visible);
    }
}

QStringList ItemTexts(const AppContext& context, const ItemList& items) {
    return ToStrings(krv::ItemTexts(items, [&context](int id) { return context.Text(id); }));
}

QStringList ToStrings(const ListItems& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) {
        texts << QString::fromStdString(item);
    }
    return texts;
}

namespace {

// The field's key rule in front of the common text-box rules: it decides
// every printable character; clipboard keys and the like go on to them.
class KeyRuleFilter final : public QObject {
  public:
    KeyRuleFilter(QWidget* box, std::function<KeyResult(int)> rule)
        : QObject(box), rule_(std::move(rule)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                             ? '\r'
                             : (key->text().size() == 1 ? key->text().front().unicode() : -1);
        if (code < 0 || (key->modifiers() & Qt::ControlModifier) != 0) {
            return false;
        }
        const KeyResult result = rule_(code);
        auto* box = static_cast<QWidget*>(watched);
        switch (result.action) {
        case KeyAction::Pass:
            return false;
        case KeyAction::Discard:
            return true;
        case KeyAction::NextField: {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &tab);
        }
            return true;
        case KeyAction::Accept:
            if (result.character == static_cast<char>(code)) {
                return false; // the box inserts it as typed
            }
            {
                QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(),
                                   QString(QLatin1Char(result.character)));
                QCoreApplication::sendEvent(box, &replaced);
            }
            return true;
        }
        return false;
    }

  private:
    std::function<KeyResult(int)> rule_;
};

} // namespace

void ApplyKeyRule(QWidget* box, std::function<KeyResult(int)> rule) {
    new KeyRuleFilter(box, std::move(rule));
}

void ShowPosition(QComboBox* list, int position) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(position < list->count() ? position : -1);
}

void ShowChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

namespace {

// The width a list needs, in characters: measuring every item's text would
// cost more than the rest of the window. A character outside ASCII (Chinese)
// takes about two.
int WidestItem(const QStringList& items) {
    qsizetype widest = 1;
    for (const QString& item : items) {
        qsizetype width = item.size();
        for (const QChar character : item) {
            width += character.unicode() > 0x7F ? 1 : 0;
        }
        widest = std::max(widest, width);
    }
    return static_cast<int>(widest);
}

} // namespace

void FillList(QComboBox* list, const QStringList& items) {
    const QSignalBlocker quiet(list);
    if (auto* model = qobject_cast<QStringListModel*>(list->model())) {
        model->setStringList(items);
    } else {
        list->clear();
        list->addItems(items);
    }
    list->setCurrentIndex(-1);
    const int widest = std::max(WidestItem(items), 3);
    if (widest > list->minimumContentsLength()) {
        list->setMinimumContentsLength(widest);
        list->updateGeometry();
    }
}

void ConnectHelpTopic(QWidget* window, const AppContext& context, int topic) {
    auto* help = window->findChild<QPushButton*>(QStringLiteral("CommandHelp"));
    if (help == nullptr) {
        return;
    }
    help->setProperty("helpTopic", topic);
    QObject::connect(help, &QPushButton::clicked, window, [&context] { OpenHelpFile(context); });
}

} // namespace krv::ui
