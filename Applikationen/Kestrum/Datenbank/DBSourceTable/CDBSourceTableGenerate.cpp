// One generation run of a data view's data files: its field bindings in
// Position order, its records read through the data view, written into one
// file workspace and committed together.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"

namespace {

// The records of the open view as the texts of the bound fields.
class CGenerationRows : public IDataFileRows {
public:
    CGenerationRows(CDataView& clView, const QList<SDataFileBinding>& clAryBindings) : m_clView(clView), m_clAryBindings(clAryBindings)
    {
        if (!m_clView.IsEmpty())
            m_clView.MoveFirst();
    }
    bool fReadRow(QStringList& clStrAryTexts) override
    {
        if (m_clView.IsEmpty() || m_clView.IsEOF())
            return false;
        clStrAryTexts.clear();
        for (const SDataFileBinding& clBinding : m_clAryBindings)
            clStrAryTexts << m_clView.GetFieldValue(static_cast<int>(clBinding.lPosition), static_cast<OP_FIELDVALUETYPE>(clBinding.iType));
        m_clView.MoveNext();
        return true;
    }

private:
    CDataView& m_clView;
    const QList<SDataFileBinding>& m_clAryBindings;
};

} // namespace

void CDBSourceTable::GenerateDataFiles(bool fSdbFiles, bool fLibraries)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    const QString clStrLimit = pclRegistry ? pclRegistry->cStrGetString(DBSetting::LimitRecords) : QString();
    const bool fLimitValid = pclRegistry && pclRegistry->cStrGetString(DBSetting::LimitRecordsValid).toLong() != 0;
    const quint16 wLimit = CDataFileGeneration::wRecordLimit(clStrLimit.isEmpty() ? 10 : clStrLimit.toLong(), fLimitValid);
    CDataView clView(true);
    clView.m_lRecordLimit = wLimit;
    CFileWorkspace clWorkspace;
    CDBFieldBinding clBindings(m_pDatabase);
    clBindings.vInit(m_pDatabase, m_pclApplicationInterface);
    // The generation names its own failures; what fails before it is named here.
    bool fGenerating = false;
    try {
        clBindings.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM FIELDBINDING WHERE SourceTableId = %1 ORDER BY Position").arg(m_lID), dbReadOnly);
        QList<SDataFileBinding> clAryBindings;
        for (; !clBindings.IsEOF(); clBindings.MoveNext())
            clAryBindings.append({clBindings.m_lID, clBindings.m_lPosition, static_cast<int>(clBindings.m_lType), clBindings.m_clStrName,
                                  clBindings.m_lBlockSize});
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QStringLiteral("Aktualisiere Datensicht ") + m_clStrName);
        InitializeDataView(clView, 4);
        m_wRecordCount = 0;
        if (!clView.IsEmpty()) {
            clView.MoveLast();
            clView.MoveFirst();
            m_wRecordCount = static_cast<quint16>(std::min<long>(clView.GetRecordCount(), wLimit));
        }
        CGenerationRows clRows(clView, clAryBindings);
        fGenerating = true;
        CDataFileGeneration(m_lID, pcGetKPH()->cStrGetSdbDirectory())
            .vGenerateDataFiles(clAryBindings, clRows, m_wRecordCount, fSdbFiles, fLibraries, clWorkspace);
        clView.CloseDatabase();
        clBindings.Close();
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
    } catch (const CException& e) {
        if (clBindings.IsOpen())
            clBindings.Close();
        clView.CloseDatabase();
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
        if (fGenerating)
            throw;
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der Statischen Datenbank"), e);
    }
}
