// Moving the pages of a scope onto another data basis: every data-view field
// that the field masks of the scope's action labels use (a presentation, the
// documents of one template within it, one document or one action label)
// becomes an entry that the user maps to a replacement field. The change is
// checked for conflicts, applied to the parameter values in one transaction,
// and remembered in setting 40 so that it can be restored. The dialog
// "Datenbasis ändern" shows and edits these entries; everything else is here.
#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class CApplikationInterface;
class CDaoDatabase;

class CDataBasisChange {
public:
    // One listed field and its replacement.
    struct CFieldMapEntry {
        long lOldView = 0;
        long lOldField = 0;
        long lOldType = 0;
        long lOldPosition = 0;
        long lNewView = 0;
        long lNewField = 0;
        long lNewType = 0;
        long lNewPosition = 0;

        bool fIsChanged() const { return lNewView != lOldView || lNewField != lOldField; }
        void vResetToOld();
        bool operator==(const CFieldMapEntry&) const = default;
    };
    // What setting 40 keeps between runs.
    struct CSettings {
        bool fSameNames = false;
        bool fSameTypes = false;
        QRect clRect;
        QList<CFieldMapEntry> aclEntries;
    };
    // The outcome of the conflict check.
    struct CCheckResult {
        QString clStrText;
        bool fErrors = false;
        bool fWarnings = false;
    };

    // Ids 0 where the scope does not narrow: the level is 3 with a label, 2
    // with a document, 1 with a template, else 0.
    CDataBasisChange(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lPresentationId,
                     long lTemplateId, long lDocumentId, long lVariableId);

    int iLevel() const { return m_iLevel; }
    QString cStrTitle() const;
    QString cStrHelpTopic() const;

    // Reads the data views, their fields and the scope's values, and lists
    // the entries; the restore list keeps only entries on existing fields.
    void vLoad();
    QList<CFieldMapEntry> m_aclEntries;
    // The restore list: the entries applied at the last OK (from setting 40).
    QList<CFieldMapEntry> m_aclRestore;

    // "View.Field [Type]" of a field; "" for an unknown one.
    QString cStrFieldText(long lFieldId) const;
    QString cStrViewName(long lViewId) const;
    QString cStrFieldName(long lFieldId) const;
    QString cStrFieldRemark(long lFieldId) const;
    // The replacement fields offered for the entry, by the two filters.
    QStringList clStrAryChoices(int iEntry, bool fSameNames, bool fSameTypes) const;
    // The chosen text's field becomes the entry's replacement; false when the text names none.
    bool fTakeOver(int iEntry, const QString& clStrChoice);
    // Whether restoring is offered, and the restore itself: each entry gets
    // back the field it replaced at the last OK.
    bool fCanRestore() const;
    void vRestore();

    CCheckResult clCheck() const;
    // The check with its messages; before applying, warnings need a Yes.
    bool fCheck(bool fBeforeApply) const;
    // Writes the changed values in one transaction; whether anything was written.
    bool fApply();
    // After a change was written: the invalidated records are regenerated and
    // the managers get the current selection again. A failure here leaves
    // the written change in place.
    void vUpdateAfterApply();

    // The ids of the scope's field-mask values that use the entry's field ("0,…").
    QString cStrUsageIds(int iEntry) const;
    // The usage rows of the entry's field, for the list of where it is used.
    QString cStrUsageSql(int iEntry) const;

    // Setting 40 as text, and read back (false: nothing usable stored).
    static QString cStrSettingsText(const CSettings& clSettings);
    static bool fReadSettingsText(const QString& clStrText, CSettings& clSettings);
    // A stored rectangle is used only when it lies wholly inside the maximised window.
    static bool fRectFits(const QRect& clRect, const QSize& clMaximized);
    CSettings clReadSettings();
    void vWriteSettings(const CSettings& clSettings);

private:
    struct SField {
        long lId = 0;
        long lView = 0;
        QString clStrName;
        long lType = 0;
        long lPosition = 0;
        QString clStrRemark;
    };
    struct SValue {
        long lId = 0;
        long lVariableId = 0;
        long lParameterId = 0;
        long lSourceTableId = 0;
        QString clStrValue;
    };
    QList<SValue> aclScopeValues(long lType) const;
    const SField* pclField(long lId) const;
    const SField* pclField(long lView, long lPosition) const;
    // Whether the listed data view has that field at that position (0 to 31).
    bool fIsMaskField(long lView, long lField, long lPosition) const;
    // Drops the entries of the restore list that name no such field, with a protocol line.
    void vDropUnusableRestoreEntries();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    long m_lPresentationId;
    long m_lTemplateId;
    long m_lDocumentId;
    long m_lVariableId;
    int m_iLevel;
    QList<long> m_alViews;
    QHash<long, QString> m_clViewNames;
    QList<SField> m_aclFields;
    QList<SValue> m_aclViewValues;
    QList<SValue> m_aclMaskValues;
    // Field-mask value id -> the data view its related data-view value names.
    QHash<long, long> m_clMaskViews;
};
