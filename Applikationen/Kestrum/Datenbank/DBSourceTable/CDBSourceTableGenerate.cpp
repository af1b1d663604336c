// One generation run of a data view's data files: its field bindings in
// Position order, its records read through the data view with pictures and
// hyperlinks resolved (a name that resolves to nothing is warned about and
// kept), written into one file workspace and committed together.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewReferences.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRowBuffer.h"

#include <algorithm>

namespace {

// The records of the open view as the texts of the bound fields; pictures
// and hyperlinks resolved to the files and addresses they name.
class CGenerationRows : public IDataFileRows {
public:
    // Keeps references to the view, the bindings and the reference lookup, so all three must
    // outlive this object. The suppression flags are created one per binding and share its index.
    CGenerationRows(CDataView& clView, const QList<SDataFileBinding>& clAryBindings, const QString& clStrDataView,
                    CDataViewReferences& clReferences)
        : m_clView(clView), m_clAryBindings(clAryBindings), m_clStrDataView(clStrDataView), m_clReferences(clReferences),
          m_afSuppressed(clAryBindings.size(), false)
    {
        if (!m_clView.IsEmpty())
            m_clView.MoveFirst();
    }
    // Delivers one text per binding, in the order of the list, and false once the view is
    // exhausted. The row number is raised before the fields are read, so warnings count from 1.
    bool fReadRow(QStringList& clStrAryTexts) override
    {
        if (m_clView.IsEmpty() || m_clView.IsEOF())
            return false;
        ++m_lRow;
        clStrAryTexts.clear();
        for (qsizetype i = 0; i < m_clAryBindings.size(); ++i) {
            const SDataFileBinding& clBinding = m_clAryBindings.at(i);
            // The binding's position serves as the column index in the view, independent of its
            // index i in the list.
            QString clStrText = m_clView.GetFieldValue(static_cast<int>(clBinding.lPosition), static_cast<OP_FIELDVALUETYPE>(clBinding.iType));
            // An absolute URL already says where it leads and is kept unchanged. Other picture and
            // hyperlink texts are names that have to be looked up.
            if ((clBinding.iType == FVT_Image || clBinding.iType == FVT_Link) && !CDBSourceTable::fIsAbsoluteUrl(clStrText))
                vResolve(clStrText, clBinding, m_afSuppressed[i]);
            clStrAryTexts << clStrText;
        }
        m_clView.MoveNext();
        return true;
    }
    // Rows held in memory can be read in any order, unless a text has to be
    // resolved (that warns, row by row).
    qsizetype iRandomAccessRows(quint32 ulLimit) override
    {
        // Returns -1 when rows must be read one after another through fReadRow, otherwise the
        // number of rows that vAppendText may be asked for. It also sets the fields vAppendText
        // depends on, so it has to be called first.
        m_pclHeld = m_clView.pclHeldRows();
        if (!m_pclHeld || m_clView.IsEmpty() || m_clView.IsEOF())
            return -1;
        m_aiTypes.clear();
        for (const SDataFileBinding& clBinding : m_clAryBindings) {
            // The position is checked here because vAppendText uses it as an index into the held
            // row without a further test.
            if (clBinding.iType == FVT_Image || clBinding.iType == FVT_Link || clBinding.lPosition < 0
                || clBinding.lPosition >= m_pclHeld->iColumns())
                return -1;
            CDaoFieldInfo clInfo;
            m_clView.GetFieldInfo(static_cast<int>(clBinding.lPosition), clInfo);
            m_aiTypes.append(clInfo.m_nType);
        }
        // Row 0 for the caller is the view's current row. With 500 held rows, a record limit of
        // 200 and the cursor at position 50, iEnd becomes 200 and the result is 150, unless
        // ulLimit is lower. A negative difference becomes 0.
        m_lFirst = m_clView.GetAbsolutePosition();
        qsizetype iEnd = static_cast<qsizetype>(m_pclHeld->iRows());
        if (m_clView.m_lRecordLimit > 0)
            iEnd = std::min<qsizetype>(iEnd, m_clView.m_lRecordLimit);
        return std::clamp<qsizetype>(iEnd - m_lFirst, 0, ulLimit);
    }
    // Needs a preceding iRandomAccessRows call that did not return -1. It reads straight from the
    // held rows and does not move the view's cursor, so the order of calls does not matter.
    void vAppendText(qsizetype iRow, qsizetype iBinding, CAnsiValues& clValues) const override
    {
        const SDataFileBinding& clBinding = m_clAryBindings.at(iBinding);
        const CDaoCell& clCell = m_pclHeld->pclRow(static_cast<size_t>(m_lFirst + iRow))[clBinding.lPosition];
        CDataView::vAppendCellAnsi(clCell, m_pclHeld->pcBytes(), m_aiTypes.at(iBinding), static_cast<OP_FIELDVALUETYPE>(clBinding.iType),
                                   clValues);
    }

private:
    // Replaces the text by the file or address it names. A picture, presentation or document that
    // is not found leaves the text as it was, after a warning. The caller passes just pictures and
    // hyperlinks, so whatever is not a picture is treated as a link.
    void vResolve(QString& clStrText, const SDataFileBinding& clBinding, bool& fSuppressed)
    {
        const QString clStrHead = CDataViewReferences::cStrWarningHead(m_clStrDataView, clBinding.clStrName, m_lRow);
        if (clBinding.iType == FVT_Image) {
            if (const CDataViewReferences::SResource* pclResource = m_clReferences.pclFindResource(clStrText))
                clStrText = pclResource->clStrSource;
            else
                vWarn(clStrHead + CDataViewReferences::cStrUnknownResource(clStrText), fSuppressed);
            return;
        }
        using Found = CDataViewReferences::SLink::Found;
        const CDataViewReferences::SLink clLink = m_clReferences.clResolveLink(clStrText);
        const QString clStrWrong = QStringLiteral("Der Inhalt \"%1\" ist nicht richtig.\r\n").arg(clStrText);
        switch (clLink.eFound) {
        case Found::NoPresentation:
            vWarn(clStrHead + clStrWrong + QStringLiteral("\"%1\" ist kein gültiger Präsentationsname").arg(clLink.clStrPresentation),
                  fSuppressed);
            return;
        case Found::NoDocument:
            vWarn(clStrHead + clStrWrong
                      + QStringLiteral("\"%1\" ist kein gültiger Dokumentenname innerhalb der Präsentation \"%2\"")
                            .arg(clLink.clStrDocument, clLink.clStrPresentation),
                  fSuppressed);
            return;
        case Found::NoLabel:
            vWarn(clStrHead + clStrWrong
                      + QStringLiteral("\"%1\" ist keine gültige Aktionsmarke in dem Dokument \"%2.%3\"")
                            .arg(clLink.clStrLabel, clLink.clStrPresentation, clLink.clStrDocument),
                  fSuppressed);
            // Breaks where the two cases above return: the document exists, so the text still
            // becomes the link's address in spite of the warning.
            break;
        case Found::All:
            break;
        }
        clStrText = clLink.clStrAddress;
    }
    static void vWarn(const QString& clStrText, bool& fSuppressed)
    {
        CDataViewRequests::instance().vSuppressibleWarning(clStrText, fSuppressed, nullptr);
    }

    CDataView& m_clView;
    const QList<SDataFileBinding>& m_clAryBindings;
    const QString m_clStrDataView;
    CDataViewReferences& m_clReferences;
    // One suppression flag per field, for this run.
    QList<bool> m_afSuppressed;
    // Number of the row last read by fReadRow; used in the warning texts.
    long m_lRow = 0;
    // For the reading in any order: the held rows, the first row's position
    // and the DAO type of each binding's field.
    const CDaoRowBuffer* m_pclHeld = nullptr;
    long m_lFirst = 0;
    // Filled in the order of the bindings, so vAppendText can use the binding's index here too.
    QList<short> m_aiTypes;
};

} // namespace

// Generates for the current record, using its m_lID and m_clStrName. The flags choose which kinds
// of file are written. On failure the recordset and the view are closed and the exception goes on
// to the caller.
void CDBSourceTable::GenerateDataFiles(bool fSdbFiles, bool fLibraries)
{
    // The limit settings are numbers of the settings store, as the generation page writes them.
    CDefaultSettingsAccess* pclSettings = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclSettings : nullptr;
    // Read once, before the setting may be lowered below, so wRecordLimit receives the value as it
    // was stored. Without a settings store it is 0 and the limit counts as not valid.
    const std::uint32_t dwStoredLimit = pclSettings ? pclSettings->dwGetDWord(DBSetting::LimitRecords) : 0;
    // No more records can be published: the setting says so from now on.
    if (pclSettings && dwStoredLimit > CDataFileGeneration::s_wMaxRecords)
        pclSettings->vSetDWord(DBSetting::LimitRecords, CDataFileGeneration::s_wMaxRecords);
    const bool fLimitValid = pclSettings && pclSettings->dwGetDWord(DBSetting::LimitRecordsValid) != 0;
    const quint16 wLimit = CDataFileGeneration::wRecordLimit(static_cast<long>(dwStoredLimit), fLimitValid);
    CDataView clView(true);
    // Set before the view is opened; iRandomAccessRows later reads the same member to cap the held
    // rows.
    clView.m_lRecordLimit = wLimit;
    CFileWorkspace clWorkspace;
    CDBFieldBinding clBindings(m_pDatabase);
    clBindings.vInit(m_pDatabase, m_pclApplicationInterface);
    // The generation names its own failures; what fails before it is named here.
    bool fGenerating = false;
    try {
        clBindings.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM FIELDBINDING WHERE SourceTableId = %1 ORDER BY Position").arg(m_lID), dbReadOnly);
        // The bindings are copied into a plain list, which both the row reader and the generation
        // use. Its order is that of the query, so texts and bindings match by index.
        QList<SDataFileBinding> clAryBindings;
        for (; !clBindings.IsEOF(); clBindings.MoveNext())
            clAryBindings.append({clBindings.m_lID, clBindings.m_lPosition, static_cast<int>(clBindings.m_lType), clBindings.m_clStrName,
                                  clBindings.m_lBlockSize});
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QStringLiteral("Aktualisiere Datensicht ") + m_clStrName);
        InitializeDataView(clView, 4);
        m_wRecordCount = 0;
        if (!clView.IsEmpty()) {
            // Moving to the end makes DAO count all records; the cursor then goes back for
            // reading.
            clView.MoveLast();
            clView.MoveFirst();
            // The minimum is taken before narrowing to 16 bits. With 70000 records and a limit of
            // 1000 the count is 1000, whereas a direct cast of 70000 would wrap to 4464.
            m_wRecordCount = static_cast<quint16>(std::min<long>(clView.GetRecordCount(), wLimit));
        }
        CDataViewReferences clReferences(m_pDatabase, m_pclApplicationInterface);
        CGenerationRows clRows(clView, clAryBindings, m_clStrName, clReferences);
        // From here on an exception is passed on unchanged. Set any earlier, a failure in opening
        // the bindings or the view would reach the caller without the message added below.
        fGenerating = true;
        CDataFileGeneration(m_lID, pcGetKPH()->cStrGetSdbDirectory())
            .vGenerateDataFiles(clAryBindings, clRows, m_wRecordCount, fSdbFiles, fLibraries, clWorkspace);
        // The view stays open up to this point because clRows reads from it during the generation.
        clView.CloseDatabase();
        clBindings.Close();
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
    } catch (const CException& e) {
        // Opening the bindings may itself have failed, so the recordset is closed only if it is
        // open.
        if (clBindings.IsOpen())
            clBindings.Close();
        clView.CloseDatabase();
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
        // A plain throw keeps the original exception with its own text.
        if (fGenerating)
            throw;
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der Statischen Datenbank"), e);
    }
}
