// The visual editor's dialogs: image, table, page and editor settings, with
// the values an edited element would bring.
#include "tools/screens/ScreenRegistry.h"

#ifdef SCREENS_PAGEPANE_PLUGIN

#include "Applikationen/Kestrum/Manager/Pagepane/CEditorSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CImageDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CPageSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CTableDlg.h"

namespace {

// Builds four dialogs with fixed sample values so that they can be shown without an editor behind
// them. Static objects pass a factory lambda to the screen registry before main starts, and the
// dialogs come into being when a factory is called. The fixture argument goes unused, because the
// values are written out here. Without SCREENS_PAGEPANE_PLUGIN nothing here is compiled.
const Screens::CScreenRegistration s_clPagepaneImageScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclOfModule("Pagepane", std::make_unique<CImageDlg>(nullptr, QStringLiteral("Bildeigenschaften"),
                                       PagepaneMarkup::CImageValues{QString(), QStringLiteral("LEFT"), QStringLiteral("4"),
                                                                    QStringLiteral("2"), QStringLiteral("0")},
                                       nullptr));
});

const Screens::CScreenRegistration s_clPagepaneTableScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Filled by field name, so fields not set here keep what CTableValues gives them by default.
    PagepaneMarkup::CTableValues clValues;
    clValues.clStrColumns = QStringLiteral("2");
    clValues.clStrRows = QStringLiteral("2");
    clValues.clStrBorder = QStringLiteral("1");
    clValues.clStrBackgroundColor = QStringLiteral("#ffffcc");
    return Screens::pclOfModule("Pagepane", std::make_unique<CTableDlg>(nullptr, QStringLiteral("Tabelle einfügen"), clValues, nullptr));
});

const Screens::CScreenRegistration s_clPagepanePageScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The list is positional: two colours come first, and the three null strings keep the
    // remaining places present but unset.
    return Screens::pclOfModule("Pagepane", std::make_unique<CPageSettingsDlg>(
        nullptr, QStringList{QStringLiteral("#ffffff"), QStringLiteral("#000080"), QString(), QString(), QString()}, nullptr));
});

const Screens::CScreenRegistration s_clPagepaneEditorScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The two flags share no bit, so the dialog receives 24 with both set.
    return Screens::pclOfModule("Pagepane", std::make_unique<CEditorSettingsDlg>(nullptr, 8u | 16u));
});

} // namespace

#endif
