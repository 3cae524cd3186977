#include "ui/common/tone_texts.h"

#include "core/model/codecs.h"

#include <QHash>

namespace krv::ui {

const QStringList& ToneTexts(const QString& off) {
    // One entry per language's "off" text: a handful at most.
    static QHash<QString, QStringList> built;
    auto found = built.find(off);
    if (found == built.end()) {
        QStringList texts;
        texts.reserve(kToneListSize);
        for (const std::string& tone : ToneList(off.toStdString())) {
            texts << QString::fromStdString(tone);
        }
        found = built.insert(off, texts);
    }
    return *found;
}

} // namespace krv::ui
