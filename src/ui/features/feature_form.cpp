#include "ui/features/feature_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include "io/program_folder.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {

QFormLayout* MakeFeatureForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QComboBox* AddListRow(QFormLayout* form, const QString& name, const QString& label,
                      const QStringList& items) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
    form->setRowVisible(control, visible);
}

QStringList NumberItems(int from, int to, int step) {
    QStringList items;
    for (int value = from; value <= to; value += step) {
        items << QString::number(value);
    }
    return items;
}

QStringList TenthsItems(int from, int to, int step) {
    QStringList items;
    for (int value = from; value <= to; value += step) {
        items << QStringLiteral("%1.%2").arg(value / 10).arg(value % 10);
    }
    return items;
}

QStringList WithFirst(const QString& first, const QStringList& rest) {
    QStringList items{first};
    items << rest;
    return items;
}

void ShowPosition(QComboBox* list, int position) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(position < list->count() ? position : -1);
}

void ShowChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void FillList(QComboBox* list, const QStringList& items) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
}

void ConnectHelpTopic(QWidget* window, const AppContext& context, int topic) {
    auto* help = window->findChild<QPushButton*>(QStringLiteral("CommandHelp"));
    if (help == nullptr) {
        return;
    }
    help->setProperty("helpTopic", topic);
    QObject::connect(help, &QPushButton::clicked, window, [&context] {
        // The help file has no topic index a Linux viewer follows; it opens
        // on its default page, in the program's language.
        const char* file =
            context.state.LanguageId == 1 ? "KRV26T_Opt_E.chm" : "KRV26T_Opt_C.chm";
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(io::FromPath(context.state.folders.ProgramDir / file)));
    });
}

} // namespace krv::ui
