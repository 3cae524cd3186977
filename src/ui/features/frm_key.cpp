#include "ui/features/frm_key.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"
#include "ui/features/feature_rules.h"

namespace krv::ui {

using namespace krv::features;

namespace {

constexpr int kFrameCaptions[kKeyCount] = {msg::KeyFrame1, msg::KeyFrame2, msg::KeyFrame3,
                                           msg::KeyFrame4, msg::KeyFrame5, msg::KeyFrame6};

} // namespace

FrmKey::FrmKey(FeatureEdits& edits, QWidget* parent)
    : FeatureWindow(edits, "FrmKey", msg::KeyTitle, 3400, parent) {
    const auto functionItems = [this](bool longPress) {
        QStringList items;
        for (int code : OfferedFunctions(longPress)) {
            items << T(msg::KeyFunctionBase + code);
        }
        return items;
    };
    const auto addFunction = [&](QFormLayout* form, int entry, bool longPress) {
        QComboBox* list = AddListRow(form, QStringLiteral("Keys_%1").arg(entry),
                                     T(longPress ? msg::KeyLabelLongPress : msg::KeyLabelShortPress),
                                     functionItems(longPress));
        lists_[static_cast<std::size_t>(entry)] = list;
        connect(list, &QComboBox::currentIndexChanged, this, [this, entry, longPress](int row) {
            if (row < 0) {
                return;
            }
            const int code = OfferedFunctions(longPress)[static_cast<std::size_t>(row)];
            Edit([&](CodeplugRecord& r) { StoreKeyFunction(r, entry, code); });
            // The scan function with scanning off: the list goes back to
            // what was kept, its first item.
            ShowValues();
        });
    };

    QFormLayout* timeForm = MakeFeatureForm();
    QComboBox* time = AddListRow(timeForm, QStringLiteral("Keys_0"), T(msg::KeyLabelLongPressTime),
                                 TenthsItems(kLongPressFirst, kLongPressFirst + kLongPressItems - 1));
    lists_[0] = time;
    connect(time, &QComboBox::currentIndexChanged, this, [this](int position) {
        Edit([&](CodeplugRecord& r) { StoreLongPressTime(r, position); });
    });

    std::array<QGroupBox*, kKeyCount> frames{};
    for (int key = 0; key < kKeyCount; ++key) {
        auto* frame = new QGroupBox(T(kFrameCaptions[key]));
        frame->setObjectName(QStringLiteral("Frame%1").arg(key + 1));
        QFormLayout* form = MakeFeatureForm();
        addFunction(form, KeyEntryTable()[static_cast<std::size_t>(key)].longPress, true);
        addFunction(form, KeyEntryTable()[static_cast<std::size_t>(key)].shortPress, false);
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
    for (int key = 2; key < kKeyCount; ++key) {
        right->addWidget(frames[static_cast<std::size_t>(key)]);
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
        const auto e = static_cast<std::size_t>(entry);
        const bool longPress = std::any_of(KeyEntryTable().begin(), KeyEntryTable().end(),
                                           [entry](const KeyEntries& k) { return k.longPress == entry; });
        const std::vector<int>& offered = OfferedFunctions(longPress);
        const auto found = std::find(offered.begin(), offered.end(), record().Keys[e]);
        ShowPosition(lists_[e], found != offered.end() ? static_cast<int>(found - offered.begin()) : 0);
    }
}

void FrmKey::ShowValues() {
    RefreshKeyLists();
    const int position = record().Keys[0] - kLongPressFirst;
    ShowPosition(lists_[0], position >= 0 && position < kLongPressItems ? position : 0);
}

} // namespace krv::ui
