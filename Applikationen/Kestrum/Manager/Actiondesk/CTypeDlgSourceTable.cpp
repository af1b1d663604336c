/*
 * Implements the form for a parameter that refers to a data view: two radio buttons choose
 * client-side or static preparation, and a check box with a combo box can bind one particular
 * view. Loading a row, through vSetTypeDefaults or vReadParameter, refills the combo box from the
 * row's database, and fWriteParameter turns the controls back into row fields. Between reading and
 * writing, m_lUnlistedDataView carries a bound id that the combo box cannot show, and m_fReadOnly
 * keeps later refills from enabling controls.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Exception/CKestrumException.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

#include <exception>

CTypeDlgSourceTable::CTypeDlgSourceTable(CTabDlgParameter* pclOwner)
    : CTypeFormView(pclOwner, 6, QStringLiteral("SourceTable-Typewindow"))
{
    m_pclClientSide = new QRadioButton(QStringLiteral("Datenaufbereitung für &clientseitigen\nZugriff ( Java / Javascript )"), this);
    m_pclClientSide->setObjectName(QStringLiteral("1236"));
    m_pclStatic = new QRadioButton(QStringLiteral("&statische Datenaufbereitung ( HTML )"), this);
    m_pclStatic->setObjectName(QStringLiteral("1237"));
    m_pclFixed = new QCheckBox(QStringLiteral("&Fest gebunden an Datensicht :"), this);
    m_pclFixed->setObjectName(QStringLiteral("1252"));
    m_pclDataView = new QComboBox(this);
    m_pclDataView->setObjectName(QStringLiteral("1230"));
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(m_pclClientSide, 0, 0, 1, 2);
    pclLayout->addWidget(m_pclStatic, 1, 0, 1, 2);
    pclLayout->addWidget(m_pclFixed, 2, 0, 1, 2);
    pclLayout->addWidget(m_pclDataView, 3, 1);
    pclLayout->setColumnMinimumWidth(0, 16);
    pclLayout->setColumnStretch(1, 1);
    pclLayout->setRowStretch(4, 1);
    // Qt emits clicked and activated for user actions, not for setChecked or setCurrentIndex.
    // Loading a row therefore neither runs vOnFixedDataView nor clears the remembered id, and the
    // loading methods have to call vEnableCombo themselves.
    connect(m_pclFixed, &QCheckBox::clicked, this, [this] { vRunCommand([this] { vOnFixedDataView(); }); });
    connect(m_pclDataView, &QComboBox::activated, this, [this] { m_lUnlistedDataView = 0; });
}

void CTypeDlgSourceTable::vFillDataViewCombo(CDaoDatabase* pclDatabase)
{
    CDBSourceTable clViews(pclDatabase);
    try {
        clViews.Open(dbOpenSnapshot);
        m_pclDataView->clear();
        for (; !clViews.IsEOF(); clViews.MoveNext())
            if (CDBSourceTable::fIsRelativePath(clViews.m_clStrDatabasePath))
                m_pclDataView->addItem(clViews.m_clStrName, qlonglong(clViews.m_lID));
        clViews.Close();
    } catch (const CException& e) {
        // Open itself may have thrown, so the recordset is closed only if it got that far.
        if (clViews.IsOpen())
            clViews.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Füllen der DatensichtCombo im DatensichtTypWindow des AktionsManagers"), e);
    }
    // Each id is stored as item data and moves with its name when sorted. Selecting index 0
    // afterwards gives the first name in sort order.
    m_pclDataView->model()->sort(0);
    m_pclFixed->setEnabled(m_pclDataView->count() > 0 && !m_fReadOnly);
    if (m_pclDataView->count() > 0)
        m_pclDataView->setCurrentIndex(0);
}

void CTypeDlgSourceTable::vEnableCombo()
{
    m_pclDataView->setEnabled(m_pclFixed->isChecked() && !m_fReadOnly);
}

void CTypeDlgSourceTable::vOnFixedDataView()
{
    m_lUnlistedDataView = 0;
    // Ticking the box preselects the first view so that there is an id to write; unticking leaves
    // the combo box blank.
    m_pclDataView->setCurrentIndex(m_pclFixed->isChecked() && m_pclDataView->count() > 0 ? 0 : -1);
    vEnableCombo();
}

void CTypeDlgSourceTable::vSetTypeDefaults(CDBCodingParameter* pclRow)
{
    m_lUnlistedDataView = 0;
    m_pclStatic->setChecked(true);
    m_pclFixed->setChecked(false);
    vEnableCombo();
    vFillDataViewCombo(pclRow->m_pDatabase);
}

void CTypeDlgSourceTable::vReadParameter(CDBCodingParameter* pclRow)
{
    m_lUnlistedDataView = 0;
    (pclRow->GetPropertyAsInt(QStringLiteral("clientDB")) != 0 ? m_pclClientSide : m_pclStatic)->setChecked(true);
    const long lFixed = pclRow->m_lFixedSourceTableId;
    vFillDataViewCombo(pclRow->m_pDatabase);
    m_pclFixed->setChecked(lFixed != 0);
    vEnableCombo();
    if (lFixed == 0)
        return;
    // The fill has already selected entry 0, so the result is applied even when it is -1;
    // otherwise the first view would look like the bound one.
    const int iEntry = m_pclDataView->findData(qlonglong(lFixed));
    m_pclDataView->setCurrentIndex(iEntry);
    if (iEntry == -1) {
        // Looking at the parameter must not bind it to another data view.
        m_lUnlistedDataView = lFixed;
        // Reported here rather than thrown, so the rest of the parameter stays loaded.
        CKestrumException(QStringLiteral("Kann Datensicht #%1 nicht finden").arg(lFixed), BORVANE_POSITION).ReportError();
    }
}

bool CTypeDlgSourceTable::fWriteParameter(CDBCodingParameter* pclRow)
{
    const int iClient = m_pclClientSide->isChecked() ? 1 : 0;
    long lView = 0;
    // With no entry selected, the remembered id is written back: a parameter bound to unlisted
    // view 42 yields 42 again and counts as unchanged. An unticked box yields 0, meaning no
    // binding.
    if (m_pclFixed->isChecked())
        lView = m_pclDataView->currentIndex() == -1 ? m_lUnlistedDataView : long(m_pclDataView->currentData().toLongLong());
    // A changed type forces the write even if both values happen to match the row.
    if (!m_fTypeChanged && pclRow->GetPropertyAsInt(QStringLiteral("clientDB")) == iClient && pclRow->m_lFixedSourceTableId == lView)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue.clear();
    pclRow->m_lFixedSourceTableId = lView;
    pclRow->m_clStrProperties = QStringLiteral("ClientDB=%1").arg(iClient);
    pclRow->Update();
    return true;
}

void CTypeDlgSourceTable::vSetReadOnly(bool fReadOnly)
{
    m_fReadOnly = fReadOnly;
    vEnable({m_pclClientSide, m_pclStatic, m_pclFixed}, !fReadOnly);
    vEnableCombo();
}
