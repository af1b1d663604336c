// The form's image and hyperlink fields through the plug-in: the combo lists
// and the choice submenu from the shared lists, a choice put into the
// entry, the lists refreshed by change notifications, a change of the shown
// data view reloading the form; Ctrl+Down and Ctrl+Up between entries.
#include "Platform/System/MessageBoxTypes.h"
#include "ColumnlinkFormFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Once the context menu is open: the titles of the submenus along the path
// and of the item at its end; the item is triggered.
void vChooseFromSubmenu(QStringList clStrAryPath, QStringList* pclStrArySeen)
{
    // Call this before opening the menu: the tests read the result straight after vOpenMenuOn, so
    // the timer has to fire while the menu is being handled. With no popup up yet it queues itself
    // again. The path is captured by value, but the list only by pointer, so it must outlive the
    // timer.
    QTimer::singleShot(0, [clStrAryPath, pclStrArySeen] {
        auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pclMenu) {
            vChooseFromSubmenu(clStrAryPath, pclStrArySeen);
            return;
        }
        QMenu* pclLevel = pclMenu;
        for (const QString& clStrStep : clStrAryPath) {
            QAction* pclFound = nullptr;
            for (QAction* pclAction : pclLevel->actions()) {
                // The title is noted before the comparison and the loop runs on after a match, so
                // the list holds every item of each level visited, not just the path. That is how
                // "Intern" gets seen on the way through "Web".
                pclStrArySeen->append(pclAction->text());
                if (pclAction->text() == clStrStep)
                    pclFound = pclAction;
            }
            // A step that is not found triggers nothing; the titles gathered so far then tell a
            // failing test what the menu offered.
            if (!pclFound)
                break;
            if (!pclFound->menu()) {
                pclFound->trigger();
                break;
            }
            pclLevel = pclFound->menu();
        }
        // Triggering an action from code leaves the popup open, so it is closed here, also when
        // the path led nowhere.
        pclMenu->close();
    });
}

bool fHasFocus(const QComboBox* pclCombo)
{
    // Focus in an editable combo may be reported on the combo or on its inner line edit; either
    // counts as the entry.
    return QApplication::focusWidget() == pclCombo || QApplication::focusWidget() == pclCombo->lineEdit();
}

QStringList clStrAryItems(const QComboBox* pclCombo)
{
    QStringList clStrAryItems;
    for (int i = 0; i < pclCombo->count(); ++i)
        clStrAryItems << pclCombo->itemText(i);
    return clStrAryItems;
}

} // namespace

// Each test starts on record 1 of two: it has an image and a link, while both are NULL in record
// 2.
class ColumnlinkChoicesViewTest : public ColumnlinkFormFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        const QString clStrUserDb = path(QStringLiteral("Galerie.db"));
        QProcess clShell;
        // Needs the sqlite3 command-line tool on the search path. The adjacent literals form one
        // argument holding both statements.
        clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrUserDb,
                                                  QStringLiteral("CREATE TABLE G (ID INTEGER PRIMARY KEY, Titel TEXT, Bild TEXT, Seite TEXT);"
                                                                 "INSERT INTO G VALUES (1, 'Eins', 'Logo', 'Web->Start'), (2, 'Zwei', NULL, NULL);")});
        ASSERT_TRUE(clShell.waitForFinished());
        ASSERT_EQ(clShell.exitCode(), 0);
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Galerie"}, {"DatabasePath", clStrUserDb}, {"TableName", "G"},
                                         {"SqlCommand", "SELECT * FROM [G] ORDER BY ID"}});
        int iPosition = 0;
        // Braced lists are evaluated left to right, so iPosition is compared before it is
        // incremented: ID gets field type 4 at position 0, the other three get 10 at positions 1
        // to 3. Types 4 and 5 make Bild the image field and Seite the hyperlink field.
        for (const auto& [pszField, lValueType] : {std::pair{"ID", 1L}, {"Titel", 1L}, {"Bild", 4L}, {"Seite", 5L}})
            lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView}, {"Type", lValueType},
                                    {"FieldType", iPosition == 0 ? 4 : 10}, {"BlockSize", 64}, {"Position", iPosition++}});
        m_lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
        // The order matters: the submenu test picks "2. Foto" and, from the documents below, "2.
        // Kontakt".
        for (const char* pszName : {"Logo", "Foto"})
            lAdd(DBD_Resource, {{"Name", pszName}, {"Source", "b.gif"}, {"Type", 1}, {"ResourceGroupId", m_lGroup}});
        m_lWeb = lAdd(DBD_Presentation, {{"Name", "Web"}, {"Destination", "Web"}});
        const long lIntern = lAdd(DBD_Presentation, {{"Name", "Intern"}, {"Destination", "Intern"}});
        for (const char* pszName : {"Start", "Kontakt"})
            lAdd(DBD_Document, {{"Name", pszName}, {"Source", "s.htm"}, {"PresentationId", m_lWeb}});
        lAdd(DBD_Document, {{"Name", "Liste"}, {"Source", "l.htm"}, {"PresentationId", lIntern}});
        // Opened last, so that the form loads the finished catalogue.
        vOpen(m_lView);
    }
    QComboBox* pclCombo(const char* pszId) const { return pclControl<QComboBox>(pszId); }
    void vDeliver(long lTable, long lId, long lKind)
    {
        // The form is told only after the changed tables were read again. Clearing the queue keeps
        // this change out of the next delivery, and the event loop runs once so that posted work
        // is done before the test looks.
        m_clInterface.vQueueChange(static_cast<En_DbDataType>(lTable), lId, static_cast<En_KindOfChange>(lKind));
        m_clAll.vRequeryChangedTables();
        vDataChanged();
        m_clInterface.vClearChanges();
        QCoreApplication::processEvents();
    }
    void vOpenMenuOn(QWidget* pclWindow)
    {
        QContextMenuEvent clEvent(QContextMenuEvent::Mouse, QPoint(2, 2), pclWindow->mapToGlobal(QPoint(2, 2)));
        // sendEvent returns only when the handler has finished, so the choice has been made by
        // then.
        QApplication::sendEvent(pclWindow, &clEvent);
    }

    long m_lView = 0;
    long m_lGroup = 0;
    long m_lWeb = 0;
};

TEST_F(ColumnlinkChoicesViewTest, CombosListTheResourcesAndTheDocuments)
{
    // The third slot holds the image field, the fourth the hyperlink field.
    EXPECT_TRUE(pclCombo("1137")->isVisibleTo(m_pclView));
    EXPECT_TRUE(clStrAryItems(pclCombo("1137")).contains(QStringLiteral("Logo")));
    EXPECT_TRUE(clStrAryItems(pclCombo("1137")).contains(QStringLiteral("Foto")));
    EXPECT_EQ(pclCombo("1137")->currentText(), QStringLiteral("Logo"));
    const QStringList clStrAryDocuments = clStrAryItems(pclCombo("1101"));
    // Documents are listed as presentation, "->", name, the same form in which the table stores
    // the link.
    for (const char* pszEntry : {"Web->Start", "Web->Kontakt", "Intern->Liste"})
        EXPECT_TRUE(clStrAryDocuments.contains(QString::fromUtf8(pszEntry))) << pszEntry;
    EXPECT_EQ(pclCombo("1101")->currentText(), QStringLiteral("Web->Start"));
}

TEST_F(ColumnlinkChoicesViewTest, TheChoiceSubmenuPutsTheChoiceIntoTheEntry)
{
    QStringList clStrArySeen;
    vChooseFromSubmenu({QStringLiteral("&Dokument auswählen"), QStringLiteral("Web"), QStringLiteral("2. Kontakt")}, &clStrArySeen);
    vOpenMenuOn(pclCombo("1101")->lineEdit());
    EXPECT_TRUE(clStrArySeen.contains(QStringLiteral("Intern"))) << clStrArySeen.join(u'|').toStdString();
    EXPECT_EQ(pclCombo("1101")->currentText(), QStringLiteral("Web->Kontakt"));
    // The star on the label marks an unsaved change: a choice from the menu counts as the user's
    // edit.
    EXPECT_EQ(cStrText("1015"), QStringLiteral("Seite *"));

    // Images insert the resource's name.
    clStrArySeen.clear();
    vChooseFromSubmenu({QStringLiteral("&Bild-Ressource auswählen"), QStringLiteral("2. Foto")}, &clStrArySeen);
    vOpenMenuOn(pclCombo("1137")->lineEdit());
    EXPECT_EQ(pclCombo("1137")->currentText(), QStringLiteral("Foto")) << clStrArySeen.join(u'|').toStdString();
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
}

TEST_F(ColumnlinkChoicesViewTest, NotificationsRefreshTheChoicesAndReloadTheShownView)
{
    // Left unsaved on purpose, to show below that refreshing the lists does not overwrite it.
    vRetype("1009", QStringLiteral("Neu"));
    const long lNew = lAdd(DBD_Resource, {{"Name", "Karte"}, {"Source", "k.gif"}, {"Type", 1}, {"ResourceGroupId", m_lGroup}});
    vDeliver(DBD_Resource, lNew, KoC_New);
    EXPECT_TRUE(clStrAryItems(pclCombo("1137")).contains(QStringLiteral("Karte")));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Neu")) << "a refresh keeps what was typed";
    EXPECT_EQ(m_clInterface.m_iRenotified, 0) << "another record: no reload";

    const long lDocument = lAdd(DBD_Document, {{"Name", "Impressum"}, {"Source", "i.htm"}, {"PresentationId", m_lWeb}});
    vDeliver(DBD_Document, lDocument, KoC_New);
    EXPECT_TRUE(clStrAryItems(pclCombo("1101")).contains(QStringLiteral("Web->Impressum")));

    vDeliver(DBD_SourceTable, m_lView, KoC_Modified);
    // The counter runs over all three deliveries, so the new resource and the new document
    // together may not add a reload.
    EXPECT_EQ(m_clInterface.m_iRenotified, 1) << "the shown data view changed";
}

TEST_F(ColumnlinkChoicesViewTest, CtrlDownAndUpGoThroughTheEntriesAcrossRecords)
{
    // The entries run ID, Titel, Bild, Seite. From Titel, the first Ctrl+Down reaches Bild, the
    // second Seite, and the third leaves the page for ID of record 2.
    pclEdit("1009")->setFocus();
    QTest::keyClick(pclEdit("1009"), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(fHasFocus(pclCombo("1137")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    // Past the page's last entry: the next record's first entry.
    EXPECT_EQ(cStrText("1065"), QStringLiteral("2. Datensatz von 2"));
    EXPECT_EQ(QApplication::focusWidget(), pclEdit("1006"));
    QTest::keyClick(pclEdit("1006"), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 2"));
    // Going back lands on the last entry of record 1, not on its first.
    EXPECT_TRUE(fHasFocus(pclCombo("1101")));
}
