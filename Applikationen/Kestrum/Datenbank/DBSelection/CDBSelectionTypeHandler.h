// The settings and values of selection parameters ("Auswahl"): the options
// come from a fixed text list stored with the parameter or from the records
// of a data view. The handler reads and writes the settings string (a
// version marker, then key=value items and the option texts, each followed
// by the no-break space 0xA0; ';' in versions before 3), enumerates the
// options, computes the default value, validates, checks and repairs the
// settings, resolves stored values to the data view's current content, and
// rewrites data-view and field-binding ids inside stored values.
//
// A handler lives for one operation: construct, vInit, vSetCodingPara, use.
// Findings never throw: the operation answers false and the finding is
// added to the reason text.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CDataView;
class CDBSourceTable;

// Where the options of a selection come from.
enum EN_AuswahlQuelle : long { AQ_Datensicht = 1, AQ_Textliste = 4 };

class CDBSelectionTypeHandler {
public:
    // The key ids of the settings items and of the parts of a composite value.
    enum EN_SelectionParameter : int {
        SPP_Version = 0,
        SPP_AuswahlQuelle = 1,
        SPP_MultiSel = 2,
        SPP_SourceTableId = 3,
        SPP_ResGrpId = 4,
        SPP_DocId = 9,
        SPP_AuswahlFeldId = 10,
        SPP_WertFeldId = 11,
        SPP_IndexFeldId = 12,
        SPP_AuswahlTyp = 13,
        SPP_MinSel = 14,
        SPP_MaxSel = 15,
        SPP_FirstText = 16,
        SPP_IndexValue = 17
    };

    CDBSelectionTypeHandler();
    ~CDBSelectionTypeHandler();
    CDBSelectionTypeHandler(const CDBSelectionTypeHandler&) = delete;
    CDBSelectionTypeHandler& operator=(const CDBSelectionTypeHandler&) = delete;

    // Every setting and state to its default; the item list stays.
    void vReset();
    // Keeps both; either one missing is completed as vInit(interface) does.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // Without an interface the data model's one; without a database the
    // interface's (generic request 4).
    void vInit(CApplikationInterface* pclApplicationInterface);

    // ---- The settings string.
    // Clears the item list, splits the text by its version, reads the items.
    void vSetCodingPara(const QString* pclStrSettings);
    // Copies the items when given, then interprets the item list.
    void vSetCodingPara(const QStringList* pclStrAryItems);
    QString clStrGetCodingPara();
    // Appends the default option texts.
    void vSetDefaultText();
    // The version character of the text's marker: '0' without one.
    static char cGetSelectionVersion(const QString& clStrText);

    // ---- Options and values.
    // The next option's display text, its stored value into the second
    // argument; "" once the options end (the counter is then -1).
    QString clStrGetNextValue(CDataView* pclDbDataViewIn, QString* pclStrValue);
    QString clStrGetDefaultParaValue(QString* pclStrDisplayText);
    // Whether a stored value is valid; findings go to the reason text.
    bool fIsVarParaValid(const QString& clStrValue);
    // Checks the settings and repairs them (the caller writes them back).
    bool fCheckTableConsistency();
    // The text a stored value stands for.
    QString clStrGetValueFromVarPara(const QString& clStrValue);

    // ---- The data view of the settings.
    bool fInitDataview(CDataView* pclDbDataViewIn);
    bool fCheckDataview(CDataView* pclDbDataViewIn);
    // Whether the value occurs (without case) in the field of the binding.
    bool fFindValueInRealDbFieldFromThisFieldBindingId(CDataView* pclDbDataViewIn, const QString& clStrValue, long lFieldBindingId,
                                                       const QString& clStrRole);

    // ---- Ids inside composite values.
    static long lGetSourceTableIdFromVariablePara(const QString& clStrValue);
    static bool fChangeSourceTableIdInVariablePara(QString& clStrValue, long lOldId, long lNewId);
    static bool fChangeFieldTableIdInVariablePara(QString& clStrValue, long lOldId, long lNewId);
    // Moves every field-binding id of the value (its index field) that the
    // map holds to the mapped id, in one pass; whether it changed.
    static bool fRemapFieldTableIdsInVariablePara(QString& clStrValue, const QHash<long, long>& clIdMap);
    // The same for the three field-binding references of the settings.
    bool fRemapFieldBindingIds(const QHash<long, long>& clIdMap);
    static QString clStrGetVariableParaValue(const QStringList& clStrAryParts);

    // Appends one finding to the reason text.
    void vAddReason(const QString& clStrReason);

    // ---- The settings (key ids in brackets).
    long m_lSourceKind = AQ_Textliste;   // [1]
    bool m_fMultiSel = false;            // [2]
    long m_lSourceTableId = -1;          // [3]
    long m_alUnusedIds[6] = {};          // [4] to [9]: read, never written
    long m_lDisplayFieldId = -1;         // [10] "Auswahl-Feld"
    long m_lValueFieldId = -1;           // [11] "Wert-Feld"
    long m_lIndexFieldId = -1;           // [12] "Index-Feld"; 0 or less: none
    long m_lSelectionType = 2;           // [13]
    int m_iMinSel = 0;                   // [14]
    int m_iMaxSel = 0;                   // [15] 0 or less: no maximum

    char m_cVersion = '0';
    QStringList m_clStrAryItems;
    int m_iFirstText = 0;
    QString m_clStrReason;
    bool m_fTyping = false;
    int m_iCounter = 0;
    bool m_fDiscard = false;
    QString m_clStrDisplayFieldName;
    QString m_clStrValueFieldName;
    QString m_clStrIndexFieldName;

    // The parts of a composite value, by key id.
    static const QList<int>& clLoAryAllVrParaDsTags();
    // "-:#3#:-" and the separator 0xA0.
    static QString cStrVersionMarker();
    static constexpr char16_t s_cSeparator = u'\u00A0';

private:
    // The parts of a value, split by its version; a version '0' value gives none.
    static QStringList clStrArySplitValue(const QString& clStrValue);
    static QStringList clStrArySplitSettings(const QString& clStrText);
    QString cStrKey(int iKeyId) const;
    void vReadItems();
    bool fEnsureSourceTable();
    // The first record whose field holds the value (without case); moves the view there.
    bool fMoveToValue(CDataView& clView, const QString& clStrField, const QString& clStrValue);
    QString cStrCompositeValue(CDataView& clView);
    // The option of the next record of the data view (counter 1: the first).
    QString clStrGetNextRecordOption(CDataView* pclDbDataViewIn, QString* pclStrValue);
    bool fIsRecordValueValid(const QString& clStrValue);
    // The number of chosen options against the minimum and maximum.
    bool fIsChoiceCountValid(int iChosen);
    // Part iPart of a composite value becomes the mapped id when the map holds it.
    static bool fChangeValuePart(QString& clStrValue, int iPart, const QHash<long, long>& clIdMap);

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    std::unique_ptr<CDBSourceTable> m_pclDbSrcTab;
};
