// The page's script objects over a real project database and a real script host.
#include "ScriptObjectsFixture.h"

#include "BasicTools/CVarDatum.h"
#include "BasicTools/CVarDatumArray.h"

// Creates the database rows once per test but rebuilds the script environment on each run. SetUp
// adds the document, action and label, and lParameterWithValues hangs parameter and value rows on
// them. cStrRun then opens those rows, resets the host and the objects, registers the objects,
// gives ACTION its recordsets and adds the code. The order matters, because the code can use the
// objects as soon as it is added. The objects get raw pointers to records that the fixture owns.
int CCurrencyInterface::iRequest(CVarDatumArray* pclRequest)
{
    // Slots 1 and 2 receive pointers to the member lists, so they are valid only while this object
    // lives. The lists run parallel: index 1 is DEM in one and 1.95583 in the other.
    if (pclRequest->GetAt(0)->iGetInt() == 8) {
        pclRequest->GetAt(1)->AssignPointer(&m_clStrAryCodes);
        pclRequest->GetAt(2)->AssignPointer(&m_clDFlAryRates);
    }
    return 0;
}

void ScriptObjectsFixture::SetUp()
{
    DocumentFixture::SetUp();
    m_clApplication.m_pclSettings = &m_clSettings;
    m_lDocument = lDocument("Start", "start.htm", true);
    m_lAction = lNewAction("Aktion");
    m_lLabel = lLabel(m_lAction, m_lDocument);
    m_pclDocument = pclDocument(m_lDocument);
    m_pclPresentation = pclOpened<CDBPresentation>(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(m_lPresentation));
    m_pclHost = std::make_unique<CScript>();
}

void ScriptObjectsFixture::TearDown()
{
    // The host goes before the objects, as in the page generator.
    m_pclHost.reset();
    DocumentFixture::TearDown();
}

long ScriptObjectsFixture::lParameterWithValues(const char* pszName, long lType, const QStringList& clStrAryValues)
{
    const long lParameterId = lParameter(m_lAction, pszName, lType, "");
    for (const QString& clStrValue : clStrAryValues)
        lValue(m_lLabel, lParameterId, lType, clStrValue.toUtf8().constData());
    return lParameterId;
}

QString ScriptObjectsFixture::cStrRun(const QString& clStrCode)
{
    // Opening here instead of in SetUp includes the rows that lParameterWithValues added in the
    // meantime.
    m_pclParameters = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE CodingId = %1").arg(m_lAction));
    // Sorting by ID keeps the values in the order in which lParameterWithValues added them.
    m_pclValues = pclOpened<CDBVariableParameter>(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE VariableId = %1 ORDER BY ID").arg(m_lLabel));
    m_pclHost->vReset(10000);
    m_clCommon.vInit(&m_clDatabase, &m_clApplication, m_pclPresentation.get(), m_pclDocument.get());
    m_clPresentationObject.vInit(&m_clDatabase, &m_clApplication, m_pclPresentation.get(), m_pclDocument.get());
    m_clCommon.vReset();
    m_clPresentationObject.vReset();
    m_clDocumentObject.vSetDocument(m_pclDocument.get());
    m_clAction.vReset();
    m_pclHost->vAddObject(m_clCommon.GetIDispatch(), QStringLiteral("COMMON"), true);
    m_pclHost->vAddObject(m_clPresentationObject.GetIDispatch(), QStringLiteral("PRESENTATION"), true);
    m_pclHost->vAddObject(m_clDocumentObject.GetIDispatch(), QStringLiteral("DOCUMENT"), true);
    m_pclHost->vAddObject(m_clAction.GetIDispatch(), QStringLiteral("ACTION"), true);
    // Has to follow the reset above and precede the code, which may read the parameters at once.
    m_clAction.vSetup(&m_clDatabase, &m_clApplication, m_pclPresentation.get(), m_pclDocument.get(), m_pclParameters.get(), m_pclValues.get(), m_lLabel);
    m_pclHost->vAddCode(clStrCode);
    return m_clAction.m_clStrOutput[ScriptObjects::CScriptObject_Action::WriteMode_INPLACE];
}
