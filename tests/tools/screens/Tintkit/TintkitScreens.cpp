// Pictures of the colour scheme: one demo dialog with every kind of control
// the scheme draws, under the built-in scheme and under a dark one.
#include "tools/screens/ScreenRegistry.h"
#include "tools/screens/Tintkit/DarkScheme.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The demo dialog; under another scheme it brings the built-in one back when
// it is closed, so later pictures are not drawn in it.
class CTintkitDemoDialog : public QDialog {
public:
    // The flag is false for the picture in the built-in scheme and true for the dark one.
    explicit CTintkitDemoDialog(bool fRestoreScheme)
        : m_fRestoreScheme(fRestoreScheme)
    {
    }
    // Tied to destruction, not to a close event, so it also works for a dialog that is never
    // closed by hand. The body runs before QDialog deletes the children. Since the colours are
    // shared by the whole program, a dark dialog should be destroyed before the next picture is
    // made, or its reset would change the colours under that picture.
    ~CTintkitDemoDialog() override
    {
        if (m_fRestoreScheme)
            vSetDefaultColors();
    }

private:
    bool m_fRestoreScheme;
};

// Like the other builders below, this returns a widget without a parent. It belongs to nobody
// until pclMakeTintkitDemo puts it into the dialog's grid, which makes it a child of the dialog.
QWidget* pclTintkitEdits()
{
    QGroupBox* pclGroup = new QGroupBox(QStringLiteral("Eingabefelder"));
    QGridLayout* pclGrid = new QGridLayout(pclGroup);
    const struct {
        const char* pszLabel;
        const char* pszText;
        int iKind; // 0 normal, 1 read-only, 2 disabled, 3 marked
    } aEdits[] = {
        {"&Name:", "Jürgen Müller", 0},
        {"Schreibgeschützt:", "Nur lesen", 1},
        {"Gesperrt:", "Nicht änderbar", 2},
        {"Markiert:", "Hervorgehoben", 3},
    };
    int iRow = 0;
    for (const auto& clEdit : aEdits) {
        QLineEdit* pclEdit = new QLineEdit(QString::fromUtf8(clEdit.pszText));
        // One number drives three settings, of which at most one departs from normal. With iKind 2
        // the field is not read-only, is disabled and is not marked; with 0 all three tests leave
        // it plain.
        pclEdit->setReadOnly(clEdit.iKind == 1);
        pclEdit->setEnabled(clEdit.iKind != 2);
        pclEdit->setProperty(Tintkit::pszMarkedProperty, clEdit.iKind == 3);
        // The four fields are named 1001 to 1004, following their rows.
        pclEdit->setObjectName(QStringLiteral("%1").arg(1001 + iRow));
        QLabel* pclLabel = new QLabel(QString::fromUtf8(clEdit.pszLabel));
        // QLabel treats the & in "&Name:" as a shortcut only when it has a buddy. Without this
        // line the character itself would be drawn.
        pclLabel->setBuddy(pclEdit);
        pclGrid->addWidget(pclLabel, iRow, 0);
        pclGrid->addWidget(pclEdit, iRow, 1);
        ++iRow;
    }
    QComboBox* pclCombo = new QComboBox;
    pclCombo->addItems({QStringLiteral("Auswahlliste"), QStringLiteral("Zweiter Eintrag")});
    QComboBox* pclEditable = new QComboBox;
    pclEditable->setEditable(true);
    pclEditable->addItems({QStringLiteral("Kombinationsfeld")});
    pclGrid->addWidget(new QLabel(QStringLiteral("Liste:")), iRow, 0);
    // The row counter goes on from the loop: rows 0 to 3 hold the edits, 4 and 5 the two combo
    // boxes. The increment stands in the second call, so that the label and its box share a row.
    pclGrid->addWidget(pclCombo, iRow++, 1);
    pclGrid->addWidget(new QLabel(QStringLiteral("Kombination:")), iRow, 0);
    pclGrid->addWidget(pclEditable, iRow++, 1);
    QLabel* pclFramed = new QLabel(QStringLiteral("Umrahmter Text"));
    pclFramed->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Row 6, stretched over both columns.
    pclGrid->addWidget(pclFramed, iRow, 0, 1, 2);
    return pclGroup;
}

QWidget* pclTintkitButtons()
{
    QGroupBox* pclGroup = new QGroupBox(QStringLiteral("Schaltflächen"));
    QVBoxLayout* pclLayout = new QVBoxLayout(pclGroup);
    QCheckBox* pclChecked = new QCheckBox(QStringLiteral("&Angekreuzt"));
    pclChecked->setChecked(true);
    QCheckBox* pclThird = new QCheckBox(QStringLiteral("Unbestimmt"));
    pclThird->setTristate(true);
    // The third state is neither checked nor unchecked, so the scheme's mark for it can be seen
    // beside the checked and the empty box.
    pclThird->setCheckState(Qt::PartiallyChecked);
    QCheckBox* pclDisabled = new QCheckBox(QStringLiteral("Gesperrt"));
    pclDisabled->setChecked(true);
    pclDisabled->setEnabled(false);
    QRadioButton* pclRadio1 = new QRadioButton(QStringLiteral("Erste Wahl"));
    // Both radio buttons end up under the same group box, where Qt lets only one of them be on.
    // The picture thus shows one with its dot and one without.
    pclRadio1->setChecked(true);
    QRadioButton* pclRadio2 = new QRadioButton(QStringLiteral("Zweite Wahl"));
    // The element type is written out because check boxes and radio buttons have different pointer
    // types, from which no common one would be deduced. The order in the list is the order from
    // top to bottom, with the empty check box first.
    for (QWidget* pcl : std::initializer_list<QWidget*>{new QCheckBox(QStringLiteral("Leer")), pclChecked, pclThird, pclDisabled, pclRadio1, pclRadio2})
        pclLayout->addWidget(pcl);
    QFrame* pclLine = new QFrame;
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    pclLayout->addWidget(pclLine);
    QProgressBar* pclProgress = new QProgressBar;
    // With this range the value 60 fills 60 percent of the bar.
    pclProgress->setRange(0, 100);
    pclProgress->setValue(60);
    pclProgress->setTextVisible(false);
    pclLayout->addWidget(pclProgress);
    // Takes up the spare height, so the controls stay together at the top when the edits beside
    // them need more room.
    pclLayout->addStretch();
    return pclGroup;
}

QWidget* pclTintkitReportList()
{
    QTreeWidget* pclList = new QTreeWidget;
    pclList->setObjectName(QStringLiteral("1205"));
    pclList->setRootIsDecorated(false);
    pclList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Farbe"), QStringLiteral("Größe")});
    // The colour literals are split in two on purpose. A hex escape takes in every hex digit that
    // follows, so "\x01FF0000" would be read as one oversized character, not as byte 1 followed by
    // the text FF0000. The last row leaves the colour empty, to show a cell without one.
    const struct {
        const char* pszName;
        const char* pszColour;
        const char* pszSize;
    } aRows[] = {
        {"Startseite", "\x01" "FF0000", "12 KB"},
        {"Impressum", "\x01" "00A000", "3 KB"},
        {"Produkte", "\x01" "2040C0", "48 KB"},
        {"Kontakt", "", "5 KB"},
    };
    for (const auto& clRow : aRows)
        pclList->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf8(clRow.pszName), QString::fromLatin1(clRow.pszColour),
                                                      QString::fromLatin1(clRow.pszSize)}));
    pclList->setColumnWidth(0, 110);
    pclList->setColumnWidth(1, 150);
    pclList->header()->setSortIndicatorShown(true);
    // Draws the arrow only. Sorting is not enabled on the list, so the rows keep the order they
    // were added in, with Startseite still before Impressum.
    pclList->header()->setSortIndicator(0, Qt::AscendingOrder);
    // The index counts from 0, so this selects Impressum. The rows must have been added by now, or
    // there would be no such item.
    pclList->setCurrentItem(pclList->topLevelItem(1));
    pclList->setProperty(Tintkit::pszShowSelAlwaysProperty, true);
    pclList->setMinimumHeight(150);
    return pclList;
}

QWidget* pclTintkitTreeAndList()
{
    QWidget* pclRow = new QWidget;
    QHBoxLayout* pclLayout = new QHBoxLayout(pclRow);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    QTreeWidget* pclTree = new QTreeWidget;
    pclTree->setHeaderHidden(true);
    QTreeWidgetItem* pclRoot = new QTreeWidgetItem({QStringLiteral("Präsentation")});
    // The root has to be in the tree before setExpanded is called on it, since an item outside a
    // tree has no view in which to expand.
    pclTree->addTopLevelItem(pclRoot);
    for (const char* pszChild : {"Vorlagen", "Ressourcen", "Variablen"})
        pclRoot->addChild(new QTreeWidgetItem({QString::fromLatin1(pszChild)}));
    pclRoot->setExpanded(true);
    // Children count from 0, so the current item is Ressourcen, the middle one. The picture thus
    // shows a selected entry with plain ones above and below it.
    pclTree->setCurrentItem(pclRoot->child(1));
    QListWidget* pclList = new QListWidget;
    pclList->addItems({QStringLiteral("Listenfeld"), QStringLiteral("Zweite Zeile"), QStringLiteral("Dritte Zeile")});
    pclList->setCurrentRow(0);
    pclLayout->addWidget(pclTree);
    pclLayout->addWidget(pclList);
    // Limits tree and list together, through the row that holds them, so that this row does not
    // stretch the picture.
    pclRow->setMaximumHeight(110);
    return pclRow;
}

// Called twice by pclMakeTintkitDemo, so that the same three pages appear once with ordinary tabs
// and once with the button look.
QTabWidget* pclTintkitTabs(bool fButtonLook)
{
    QTabWidget* pclTabs = new QTabWidget;
    pclTabs->setProperty(Tintkit::pszButtonLookProperty, fButtonLook);
    for (const char* pszPage : {"Allgemein", "Seiten", "Veröffentlichung"}) {
        QWidget* pclPage = new QWidget;
        QVBoxLayout* pclLayout = new QVBoxLayout(pclPage);
        pclLayout->addWidget(new QLabel(QStringLiteral("Seite „%1“").arg(QString::fromUtf8(pszPage))));
        pclTabs->addTab(pclPage, QString::fromUtf8(pszPage));
    }
    // 80 pixels leave room for the page's label under the tabs. In the button look 40 pixels leave
    // little more than the tab row, which is what that picture is about.
    pclTabs->setMaximumHeight(fButtonLook ? 40 : 80);
    return pclTabs;
}

// Marked controls: a navigation bar of tabs and a marked static.
QWidget* pclTintkitNavigation()
{
    QWidget* pclRow = new QWidget;
    QHBoxLayout* pclLayout = new QHBoxLayout(pclRow);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* pclMarked = new QLabel(QStringLiteral(" Markierter Bereich "));
    pclMarked->setProperty(Tintkit::pszMarkedProperty, true);
    // A bare tab bar without pages, unlike the tab widgets above. It carries both the button look
    // and the mark, a combination shown nowhere else in the dialog.
    QTabBar* pclNavigation = new QTabBar;
    pclNavigation->setProperty(Tintkit::pszButtonLookProperty, true);
    pclNavigation->setProperty(Tintkit::pszMarkedProperty, true);
    for (const char* pszTab : {"Projekt", "Vorlagen", "Dateien"})
        pclNavigation->addTab(QString::fromLatin1(pszTab));
    // Selects Vorlagen, the middle tab, so that there is an unselected neighbour on either side.
    pclNavigation->setCurrentIndex(1);
    pclLayout->addWidget(pclMarked);
    pclLayout->addWidget(pclNavigation);
    // Picture buttons, plain and marked, enabled and disabled.
    for (const bool fMarked : {false, true}) {
        // With the outer loop this makes four buttons, from left to right: plain enabled, plain
        // disabled, marked enabled, marked disabled.
        for (const bool fEnabled : {true, false}) {
            auto* pclButton = new QToolButton;
            // The icon comes from the running style, so no image file is needed; its look may
            // change with the style.
            pclButton->setIcon(pclRow->style()->standardIcon(QStyle::SP_BrowserReload));
            pclButton->setIconSize(QSize(20, 20));
            pclButton->setFixedSize(24, 24);
            pclButton->setProperty(Tintkit::pszMarkedProperty, fMarked);
            pclButton->setEnabled(fEnabled);
            pclLayout->addWidget(pclButton);
        }
    }
    pclLayout->addStretch();
    return pclRow;
}

// Builds the same dialog for both schemes. It loads no colours itself: the caller must have set
// the scheme before the call.
std::unique_ptr<QWidget> pclMakeTintkitDemo(const QString& clStrName, bool fRestoreScheme)
{
    auto pclDialog = std::make_unique<CTintkitDemoDialog>(fRestoreScheme);
    pclDialog->setObjectName(clStrName);
    pclDialog->setWindowTitle(QStringLiteral("Farbschema"));
    // Given the dialog as parent, the grid becomes its layout, and every widget added below
    // becomes the dialog's child and is deleted with it.
    QGridLayout* pclGrid = new QGridLayout(pclDialog.get());
    pclGrid->addWidget(pclTintkitEdits(), 0, 0);
    pclGrid->addWidget(pclTintkitButtons(), 0, 1);
    // From here on each part takes a row of its own across both columns; only the edits and the
    // buttons in row 0 stand side by side.
    pclGrid->addWidget(pclTintkitReportList(), 1, 0, 1, 2);
    pclGrid->addWidget(pclTintkitTreeAndList(), 2, 0, 1, 2);
    pclGrid->addWidget(pclTintkitTabs(false), 3, 0, 1, 2);
    pclGrid->addWidget(pclTintkitTabs(true), 4, 0, 1, 2);
    pclGrid->addWidget(pclTintkitNavigation(), 5, 0, 1, 2);
    QHBoxLayout* pclButtons = new QHBoxLayout;
    // The stretch comes first, so the three buttons are pushed to the right edge.
    pclButtons->addStretch();
    QPushButton* pclOk = new QPushButton(QStringLiteral("OK"));
    pclOk->setDefault(true);
    QPushButton* pclDisabled = new QPushButton(QStringLiteral("&Übernehmen"));
    pclDisabled->setEnabled(false);
    for (QPushButton* pcl : {pclOk, new QPushButton(QStringLiteral("Abbrechen")), pclDisabled})
        pclButtons->addWidget(pcl);
    pclGrid->addLayout(pclButtons, 6, 0, 1, 2);
    // Called when every control is in the dialog and has its properties. A control added after
    // this line would not be there yet when the dialog is handed over.
    vSubclassWindow(pclDialog.get());
    // The width is fixed and the height follows from the contents, so this has to come after the
    // last control has been added.
    pclDialog->resize(560, pclDialog->sizeHint().height());
    return pclDialog;
}

const Screens::CScreenRegistration s_clTintkitDefaultScheme([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Does not rely on what an earlier picture left behind: the colours are set anew before the
    // controls are made.
    vSetDefaultColors();
    return pclMakeTintkitDemo(QStringLiteral("TintkitDefaultScheme"), false);
});

const Screens::CScreenRegistration s_clTintkitDarkScheme([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The dark table does not cover every type and state, so the built-in colours go in first.
    // Whatever the table leaves out then has a known colour, not that of an earlier picture.
    vSetDefaultColors();
    vLoadScreensDarkScheme();
    // Passing true makes the dialog bring the built-in scheme back when it is destroyed.
    return pclMakeTintkitDemo(QStringLiteral("TintkitDarkScheme"), true);
});

} // namespace
