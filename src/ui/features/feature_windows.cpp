/*
 * Registers the six feature windows with the main window, each under the same name its window sets
 * as objectName, as a factory that builds that window on the shared document when called.
 */
#include "ui/features/feature_windows.h"

#include "ui/features/frm_alert.h"
#include "ui/features/frm_dtmf.h"
#include "ui/features/frm_emb_msg.h"
#include "ui/features/frm_key.h"
#include "ui/features/frm_opt_features.h"
#include "ui/features/frm_scan.h"
#include "ui/shell/frm_main.h"

namespace krv::ui {

void RegisterFeatureWindows(frmMain& window, CodeplugDocument& document) {
    // The factories hold this pointer, so every window they build edits this one document, which
    // must still exist whenever a factory runs.
    CodeplugDocument* shared = &document;
    window.SetChildWindow(QStringLiteral("FrmOptFeatures"),
                          [shared] { return new FrmOptFeatures(*shared); });
    window.SetChildWindow(QStringLiteral("FrmDTMF"), [shared] { return new FrmDTMF(*shared); });
    window.SetChildWindow(QStringLiteral("FrmScan"), [shared] { return new FrmScan(*shared); });
    window.SetChildWindow(QStringLiteral("FrmAlert"), [shared] { return new FrmAlert(*shared); });
    window.SetChildWindow(QStringLiteral("FrmKey"), [shared] { return new FrmKey(*shared); });
    window.SetChildWindow(QStringLiteral("FrmEmbMsg"), [shared] { return new FrmEmbMsg(*shared); });
}

} // namespace krv::ui
