// Actions through a real project database: the scan of a body for its
// parameter names, the parameter rows that follow a stored body in one
// transaction, the rewrite of resource names, the placeholder action and the
// consistency check, and the help folder's name.
#include "ActionFixture.h"

#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

namespace {

class Actions : public ActionFixture {
protected:
    // Opens a new object on the stored row, so a check sees what reached the database and not the
    // members of the object that wrote it. The id 0 serves calls that receive their action's id as
    // an argument.
    std::unique_ptr<CDBCoding> pclAction(long lId)
    {
        return pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(lId));
    }
    long lCount(const QString& clStrSql) { return lScalar(clStrSql); }
};

} // namespace

TEST_F(Actions, TheScanFindsEachNameOnceInTheOrderOfFirstAppearance)
{
    struct Case {
        const char* pszBody;
        bool fFull;
        const char* pszNames;   // joined by "|"; null: the scan fails
    };
    // Without fFull a name is cut at "." or "?" and names such as _ACTIONLABELNAME_ are left out;
    // with it both stay whole. Names equal but for case count once, in the first spelling.
    // "Wert-1" is no valid name and is passed over, whereas an empty name, an unclosed marker or a
    // name of 51 characters makes the scan throw.
    const Case aCases[] = {
        {"<b>%%Titel%%</b> %%Bild.Breite%% %%_ACTIONLABELNAME_%%", false, "Titel|Bild"},
        {"<b>%%Titel%%</b> %%Bild.Breite%% %%_ACTIONLABELNAME_%%", true, "Titel|Bild.Breite|_ACTIONLABELNAME_"},
        {"%%Bild%% %%bild%% %%Bild?x%%", false, "Bild"},
        {"%%Wert-1%% %%Gut%%", false, "Gut"},
        {"%%Bild(Nr)%% %%Nr%%", false, "Bild(Nr)|Nr"},
        {"100% sicher %", false, ""},
        {"%%%%", false, nullptr},
        {"%%Offen", false, nullptr},
        {"%%A%% %%B", false, nullptr},
        {"%%123456789012345678901234567890123456789012345678901%%", false, nullptr},
        {"%%_123456789012345678901234567890123456789012345678901_%%", false, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszBody);
        // The object is opened on no record: the scan needs nothing but the marker and the body
        // set in the members here.
        CDBCoding clAction(&m_clDatabase);
        clAction.m_clStrParameterMarker = QStringLiteral("%%");
        clAction.m_clStrBodyFormat = QString::fromUtf8(c.pszBody);
        QStringList clStrAryNames;
        // Null and empty differ: null expects an exception, an empty string expects a scan that
        // succeeds and finds no name, as for "100% sicher %".
        if (!c.pszNames) {
            EXPECT_THROW(clAction.GetParamNamesFromCode(&clStrAryNames, c.fFull), CKestrumException);
            continue;
        }
        clAction.GetParamNamesFromCode(&clStrAryNames, c.fFull);
        EXPECT_EQ(clStrAryNames.join(u'|'), QString::fromUtf8(c.pszNames));
    }
    CDBCoding clAction(&m_clDatabase);
    clAction.m_clStrParameterMarker = QStringLiteral("%%");
    // The body is 24 characters long and its last marker is never closed, so the failure lies at
    // the end, position 24. The message quotes the ten characters before it, "ef %%Offen", and ten
    // blanks put the caret just behind them.
    clAction.m_clStrBodyFormat = QStringLiteral("0123456789abcdef %%Offen");
    QStringList clStrAryNames;
    try {
        clAction.GetParamNamesFromCode(&clStrAryNames, false);
        FAIL();
    } catch (const CKestrumException& e) {
        EXPECT_TRUE(e.cStrGetMessage().startsWith(
            QStringLiteral("Fehler beim Holen der Aktionsparameternamen aus der Formatvorlage :\r\nef %%Offen\r\n          ^")))
            << e.cStrGetMessage().toStdString();
    }
}

TEST_F(Actions, StoringABodyBringsTheParameterRowsInLine)
{
    const long lId = lNewAction("Galerie", QStringLiteral("%%Titel%% %%Alt%%"));
    const long lOld = lParameter(lId, "Alt", CPT_Text, "maxlen=50;case=0;multiline=0");
    // "Titel" depends on "Alt", which the new body no longer names. Once that row is gone,
    // DependsOn has to fall back to 0, or it would point to a parameter that does not exist.
    const long lDependent = lInsert(DBD_CodingParameter, {{"Name", "Titel"}, {"CodingId", lId}, {"Type", long(CPT_Text)}, {"DependsOn", lOld},
                                                       {"DependsIndex", 1}, {"Properties", "maxlen=50;case=0;multiline=0"}});
    const long lLabelId = lLabel(lId);
    lValue(lLabelId, lOld, CPT_Text, "weg");
    // Drops "Alt", keeps "Titel" and brings an indexed parameter together with its index.
    // _ACTIONLABELHEIGHT_ gets no parameter row; it shows up in m_fDependsOnActionLabelAttributes
    // instead.
    pclAction(lId)->vSetCode(QStringLiteral("%%Titel%% %%Bild(Nr)%% %%Nr%% %%_ACTIONLABELHEIGHT_%%"), true);

    // "Nr" stands before "Bild(Nr)" although the body names it later, because the indexed row
    // refers to it. Being used as an index, "Nr" gets amount limits and not the text defaults that
    // "Bild(Nr)" receives.
    EXPECT_EQ(clParameterRows(lId),
              (QStringList{QStringLiteral("Titel:1:maxlen=50;case=0;multiline=0::-"), QStringLiteral("Nr:10:minamount=1;maxamount=5:0:-"),
                           QStringLiteral("Bild(Nr):1:maxlen=50;case=0;multiline=0::idx")}));
    EXPECT_EQ(lCount(QStringLiteral("SELECT COUNT(*) FROM VARIABLEPARAMETER WHERE CodingParameterId = %1").arg(lOld)), 0)
        << "the removed parameter's values go with it";
    EXPECT_EQ(lCount(QStringLiteral("SELECT DependsOn FROM CODINGPARAMETER WHERE ID = %1").arg(lDependent)), 0);
    auto pcl = pclAction(lId);
    EXPECT_TRUE(pcl->m_fDependsOnActionLabelAttributes);
    // Without its markers the same word is plain text, so storing this body has to clear the flag
    // again.
    pcl->vSetCode(QStringLiteral("%%Titel%% %%Bild(Nr)%% %%Nr%% _ACTIONLABELHEIGHT_"), true);
    EXPECT_FALSE(pclAction(lId)->m_fDependsOnActionLabelAttributes);
}

TEST_F(Actions, AFailingParameterUpdateTakesTheWholeStoreBack)
{
    const long lId = lNewAction("Galerie", QStringLiteral("%%Titel%%"));
    lParameter(lId, "Titel", CPT_Text, "maxlen=50;case=0;multiline=0");
    struct Case {
        const char* pszBody;
        const char* pszCause;
    };
    // Both bodies name the valid "Neu" ahead of the faulty expression, so that a row created
    // before the failure would be noticed. The first body never names the index "Nr" itself, the
    // second has an "x" behind the closing bracket.
    const Case aCases[] = {
        {"%%Neu%% %%Bild(Nr)%%", "Der im Parameter \"Bild(Nr)\" referenzierte IndexParameter \"Nr\" ist nicht vorhanden"},
        {"%%Neu%% %%Bild(Nr)x%% %%Nr%%", "Ungültige oder fehlende, schliessende Klammer in Parameterausdruck \"Bild(Nr)x\""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszBody);
        auto pcl = pclAction(lId);
        try {
            pcl->vSetCode(QString::fromUtf8(c.pszBody), true);
            ADD_FAILURE() << "no failure";
        } catch (const CKestrumException& e) {
            // The outer message is the same for both bodies; what went wrong is told by the cause
            // attached to it.
            EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Aktualisieren der aktuellen Aktion"));
            ASSERT_TRUE(e.pclGetCause());
            EXPECT_TRUE(e.pclGetCause()->cStrGetErrorMessage().contains(QString::fromUtf8(c.pszCause)));
        }
        // Reads through a new object, because pcl may still hold the refused body in its members.
        EXPECT_EQ(pclAction(lId)->m_clStrBodyFormat, QStringLiteral("%%Titel%%"));
        EXPECT_EQ(clParameterRows(lId), QStringList{QStringLiteral("Titel:1:maxlen=50;case=0;multiline=0::-")}) << "no row of Neu";
    }
}

TEST_F(Actions, ResourceNamesAreRewrittenWhereTheyStandAsWholeWords)
{
    // Case is ignored, but the name must not touch a letter or digit: "=" and "/" are borders,
    // while "minibild.gif" and "bild.gif2" stay as they are.
    QString clStrText = QStringLiteral("<img src=BILD.GIF> ../Ressourcen/bild.gif minibild.gif bild.gif2");
    CDBCoding::vReplaceResourceReferences(clStrText, QStringLiteral("bild.gif"), QStringLiteral("logo.gif"));
    EXPECT_EQ(clStrText, QStringLiteral("<img src=logo.gif> ../Ressourcen/logo.gif minibild.gif bild.gif2"));
    // The replacement contains the name searched for. Each of the two "a" is replaced once, which
    // gives four; going over inserted text again would find a new match each time and not come to
    // an end.
    clStrText = QStringLiteral("a a");
    CDBCoding::vReplaceResourceReferences(clStrText, QStringLiteral("a"), QStringLiteral("a a"));
    EXPECT_EQ(clStrText, QStringLiteral("a a a a")) << "inserted text is not searched again";

    const long lId = lNewAction("Bilder", QStringLiteral("<img src=\"../Ressourcen/bild.gif\">"));
    // This overload loads and stores the body of the action whose id it is given, so the object it
    // is called on need not stand on that action.
    pclAction(0)->vReplaceResourceReferences(lId, QStringLiteral("bild.gif"), QStringLiteral("logo.gif"));
    EXPECT_EQ(pclAction(lId)->m_clStrBodyFormat, QStringLiteral("<img src=\"../Ressourcen/logo.gif\">"));
}

TEST_F(Actions, ANewDatabaseHoldsThePlaceholderAndTheCheckBringsItBack)
{
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM CODING")), QStringList{QStringLiteral("(Keine)")});
    const long lPlaceholder = lScalar(QStringLiteral("SELECT ID FROM CODING"));
    pclAction(lPlaceholder)->vDelete(lPlaceholder);
    ASSERT_TRUE(clNames(QStringLiteral("SELECT Name FROM CODING")).isEmpty());
    CTextOutEdit clProtocol;
    // The result is false as soon as something is wrong, even if the same call repairs it, as the
    // second check below shows. With true as the last argument the fault is merely written to the
    // protocol.
    EXPECT_FALSE(pclOpened<CDBCoding>()->CheckTableConsistency(&clProtocol, nullptr, true));
    EXPECT_TRUE(clNames(QStringLiteral("SELECT Name FROM CODING")).isEmpty()) << "test mode";
    EXPECT_FALSE(pclOpened<CDBCoding>()->CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_TRUE(clProtocol.cStrGetProtocol().startsWith(QStringLiteral("\"(Keine)\"-Aktion nicht vorhanden. \"(Keine)\"-Aktion wird erstellt")));
    auto pcl = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE Name = \"(Keine)\""));
    ASSERT_TRUE(pcl->IsRecord());
    EXPECT_TRUE(pcl->m_fIsReadOnly);
    EXPECT_EQ(pcl->m_clStrParameterMarker, QStringLiteral("%%"));
    EXPECT_EQ(pcl->lGetDefaultCodingId(), pcl->m_lID);
}

TEST_F(Actions, TheCheckRepairsContextsDatesAndMarkers)
{
    // A context list has to begin and end with a blank. This one lacks both, so it draws two
    // messages and gets both blanks; the empty list of the next action is filled with the default
    // " HTM HTML ".
    const long lContext = lInsert(DBD_Coding, {{"Name", "Kontext"}, {"ParameterMarker", "%%"}, {"LegalContext", "HTM HTML"}});
    const long lEmpty = lInsert(DBD_Coding, {{"Name", "Leer"}, {"ParameterMarker", "%%"}, {"LegalContext", ""}});
    // The marker starts with the control character 1. Such an action is not repaired but put on
    // the list of rows to delete.
    const long lBadMarker = lInsert(DBD_Coding, {{"Name", "Marker"}, {"ParameterMarker", QString(QChar(1)) + u'%'}, {"LegalContext", " HTM "}});
    const long lBound = lLabel(lBadMarker);
    CTextOutEdit clProtocol;
    QList<qint64> clToDelete;
    EXPECT_FALSE(pclOpened<CDBCoding>()->CheckTableConsistency(&clProtocol, &clToDelete, false));
    const QString& clStrProtocol = clProtocol.cStrGetProtocol();
    EXPECT_EQ(pclAction(lContext)->m_clStrLegalContext, QStringLiteral(" HTM HTML "));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("beginnt nicht mit einem Leerzeichen")));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("endet nicht mit einem Leerzeichen")));
    EXPECT_EQ(pclAction(lEmpty)->m_clStrLegalContext, QStringLiteral(" HTM HTML "));
    // The key joins table and id, so one list can hold rows of different tables. The check leaves
    // the deleting to its caller and binds the labels to the placeholder beforehand, so that none
    // refers to a deleted action.
    EXPECT_TRUE(clToDelete.contains(CDB::Int64Key(DBD_Coding, lBadMarker)));
    EXPECT_EQ(lCount(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lBound)),
              lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"(Keine)\"")))
        << "its labels are bound to the placeholder";
}

TEST_F(Actions, TheHelpFolderIsProposedFromTheNameAndNeverAPath)
{
    auto pcl = pclAction(lNewAction("Über uns"));
    // "Ü" becomes "Ue" and the blank an underscore. The name is just a proposal: m_clStrHelpDir
    // stays empty until somebody sets it.
    EXPECT_EQ(pcl->cStrHelpSubdir(), QStringLiteral("Ueber_uns"));
    EXPECT_TRUE(pcl->m_clStrHelpDir.isEmpty());
    pcl->Edit();
    // A help folder that leads out of its place must not be followed. The caller still gets a
    // collection and no null pointer.
    pcl->m_clStrHelpDir = QStringLiteral("../../etc");
    pcl->Update();
    EXPECT_TRUE(pcl->pcFCGetFileCollection()) << "an empty collection";
}

TEST_F(Actions, UnusedActionsAreThoseNoLabelUsesAndNeverThePlaceholder)
{
    const long lUsed = lNewAction("Benutzt");
    lLabel(lUsed);
    const long lFree = lNewAction("Frei");
    // No label uses the placeholder either, yet it does not count as unused.
    EXPECT_FALSE(pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE Name = \"(Keine)\""))->fDeleteUnused(true));
    EXPECT_FALSE(pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(lUsed))->fDeleteUnused(true));
    // Opened without a query, the object covers all actions. With true the call just tells that an
    // unused one exists, so "Frei" is still there for the real run below.
    EXPECT_TRUE(pclOpened<CDBCoding>()->fDeleteUnused(true));
    // The real run asks before it deletes, so the answer has to be queued ahead of the call.
    m_clDialogs.vQueueAnswer(IDOK);
    EXPECT_TRUE(pclOpened<CDBCoding>()->fDeleteUnused(false));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM CODING ORDER BY Name")), (QStringList{QStringLiteral("(Keine)"), QStringLiteral("Benutzt")}));
    Q_UNUSED(lFree);
}

TEST_F(Actions, TheCheckInTestModeNamesParametersOutOfLineWithTheBodyAndChangesNoRow)
{
    // The body and the rows differ in both directions: "Neu" has no row, and the row "Alt" is not
    // named in the body.
    const long lId = lNewAction("Galerie", QStringLiteral("%%Titel%% %%Neu%%"));
    lParameter(lId, "Titel", CPT_Text, "maxlen=50;case=0;multiline=0");
    lParameter(lId, "Alt", CPT_Text, "maxlen=50;case=0;multiline=0");
    CTextOutEdit clProtocol;
    EXPECT_FALSE(pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(lId))->CheckTableConsistency(&clProtocol, nullptr, true));
    const QString& clStrProtocol = clProtocol.cStrGetProtocol();
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Der Aktionsparametereintrag \"Alt\" existiert nicht in den Formatvorlagen.")));
    EXPECT_EQ(clStrProtocol.count(QStringLiteral("Ein Aktionsparameter existiert nicht. Er wird angelegt")), 1);
    EXPECT_EQ(clParameterRows(lId), (QStringList{QStringLiteral("Titel:1:maxlen=50;case=0;multiline=0::-"),
                                                  QStringLiteral("Alt:1:maxlen=50;case=0;multiline=0::-")}));
    // Repaired, the removed parameter is listed for the caller to delete and the new one made.
    QList<qint64> clToDelete;
    EXPECT_FALSE(pclOpened<CDBCoding>()->CheckTableConsistency(&clProtocol, &clToDelete, false));
    // The one entry is for "Alt", whose row the caller has to delete. "Neu" was already created by
    // the check itself, with the text defaults.
    EXPECT_EQ(clToDelete.size(), 1);
    EXPECT_TRUE(clParameterRows(lId).contains(QStringLiteral("Neu:1:maxlen=50;case=0;multiline=0::-")));
}

TEST_F(Actions, TheRecordInformationOfOneActionCarriesItsUse)
{
    const long lId = lNewAction("Galerie");
    // An empty array asks for no particular kind of information; the call then enters RIT_FileInfo
    // itself and puts the block behind it.
    CVarDatumArray clInfo;
    pclAction(lId)->vGetRecordInfo(&clInfo);
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), long(RIT_FileInfo));
    // The array carries a bare pointer, and the kind in entry 0 decides which class it may be cast
    // to. The receiver owns the block, hence the unique_ptr.
    std::unique_ptr<CRecordListInfo> pclList(static_cast<CRecordListInfo*>(clInfo.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclList->clStrCaption, QStringLiteral("Aktion 'Galerie'"));
    EXPECT_EQ(pclList->aclStrUsages, QStringList{QStringLiteral("Die Aktion wird nicht verwendet.")});

    CVarDatumArray clDescription;
    // Here the caller names the kind first. The call keeps that entry and appends one block, which
    // makes two entries again, this time with a CRecordUsageInfo.
    clDescription.iAddLong(RIT_DescriptionInfo);
    pclAction(lId)->vGetRecordInfo(&clDescription);
    ASSERT_EQ(clDescription.GetSize(), 2);
    std::unique_ptr<CRecordUsageInfo> pclUsage(static_cast<CRecordUsageInfo*>(clDescription.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclUsage->clStrUsage, QStringLiteral("Die Aktion wird nicht verwendet."));
}
