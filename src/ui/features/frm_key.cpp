#include "ui/features/frm_key.h"

#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace krv::ui {
namespace {

// The width of a function list, in characters.
constexpr int kFunctionWidth = 17;

} // namespace

FrmKey::FrmKey(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmKey", msg::KeyTitle, 3400, parent) {
    const QStringList functions = ItemTexts(context(), KeyFunctionItems());
    const auto addFunction = [&](QFormLayout* form, int entry) {
        QStringList offered;
        for (int code : KeyCodesOffered(entry)) {
            offered << functions[code];
        }
        const bool longPress = IsLongPressEntry(entry);
        QComboBox* list =
            AddListRow(form, QStringLiteral("Keys_%1").arg(entry),
                       T(longPress ? msg::KeyLabelLongPress : msg::KeyLabelShortPress), offered);
        // Six frames in two columns fit beside the navigation pane of a
        // main window at its first size: the longest function names are cut
        // short in the closed list, and shown whole when it opens.
        list->setMinimumContentsLength(std::min(list->minimumContentsLength(), kFunctionWidth));
        lists_[static_cast<std::size_t>(entry)] = list;
        connect(list, &QComboBox::currentIndexChanged, this, [this, entry](int position) {
            Edit([&](CodeplugRecord& r) { StoreKeySelection(r, entry, position); });
            // The scan function with scanning off stores the first item,
            // which may be what was stored already: show it either way.
            RefreshKeyLists();
        });
    };

    QFormLayout* timeForm = MakeFeatureForm();
    lists_[kKeyTimeEntry] =
        AddListRow(timeForm, QStringLiteral("Keys_0"), T(msg::KeyLabelLongPressTime),
                   ItemTexts(context(), KeyTimeItems()));
    connect(lists_[kKeyTimeEntry], &QComboBox::currentIndexChanged, this,
            [this](int position) { Edit([&](CodeplugRecord& r) { StoreKeyTime(r, position); }); });

    std::array<QGroupBox*, kKeyCount> frames{};
    for (int key = 0; key < kKeyCount; ++key) {
        const KeyEntries& entries = KeyLayout()[static_cast<std::size_t>(key)];
        auto* frame = new QGroupBox(T(entries.frameMessage));
        frame->setObjectName(QStringLiteral("Frame%1").arg(key + 1));
        QFormLayout* form = MakeFeatureForm();
        addFunction(form, entries.longPress);
        addFunction(form, entries.shortPress);
        frame->setLayout(form);
        frames[static_cast<std::size_t>(key)] = frame;
    }

    // The long-press time and keys 1 and 2 on the left, keys 3 to 6 on the right.
    auto* left = new QVBoxLayout;
    left->addLayout(timeForm);
    left->addWidget(frames[0]);
    left->addWidget(frames[1]);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (std::size_t key = 2; key < frames.size(); ++key) {
        right->addWidget(frames[key]);
    }
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { NormaliseKeys(record); });
}

void FrmKey::RefreshKeyLists() {
    for (int entry = 1; entry < static_cast<int>(lists_.size()); ++entry) {
        ShowPosition(lists_[static_cast<std::size_t>(entry)], KeyShownPosition(record(), entry));
    }
}

void FrmKey::ShowValues() {
    RefreshKeyLists();
    ShowPosition(lists_[kKeyTimeEntry], KeyTimeShownPosition(record()));
}

} // namespace krv::ui
