#pragma once
// The pieces every feature window is built from: a column of labelled lists
// whose labels stand right-aligned against their lists in any language, the
// item lists of numbers and tenths, and the guard that keeps showing a value
// from being taken for a user's choice.

#include "core/features/feature_lists.h"
#include "core/shell/app_context.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

namespace krv::ui {

// A form whose labels are right-aligned against their controls, so a longer
// translated label grows to the left and never hides its list.
QFormLayout* MakeFeatureForm();

// A control is named after the record field it shows.
QString ControlName(std::string_view field);

// A list named name, filled with items, added to form under label; Enter
// moves on as Tab does.
QComboBox* AddListRow(QFormLayout* form, const QString& name, const QString& label,
                      const QStringList& items = {});
QCheckBox* AddCheckRow(QFormLayout* form, const QString& name, const QString& caption);
// Hides or shows a row, label included, keeping the row's working control.
void SetRowVisible(QFormLayout* form, QWidget* control, bool visible);
// Installs what a text box does with each typed character: the rule of its
// field (accept, accept as another character, discard, move on as Tab).
void ApplyKeyRule(QWidget* box, std::function<KeyResult(int)> rule);

// The texts of a list's items in the program's language.
QStringList ItemTexts(const AppContext& context, const ItemList& items);
QStringList ToStrings(const ListItems& items);

// Selects position (nothing for -1) without raising the list's change signal.
void ShowPosition(QComboBox* list, int position);
void ShowChecked(QCheckBox* box, bool checked);
// Refills a list without raising its change signal.
void FillList(QComboBox* list, const QStringList& items);

// The help button of a feature window opens the help file on its topic.
void ConnectHelpTopic(QWidget* window, const AppContext& context, int topic);

} // namespace krv::ui
