/*
 * Walks the user through a provider's questions on a single set of widgets and turns the answers
 * into a new location record. m_iStep drives everything: 0 is the name and provider page, n shows
 * question n - 1, and vShowStep redraws the page from it after each move. Going forward or
 * finishing passes through fTakeStep, which checks the visible input and stores an answer; going
 * back stores the answer only if it passes the same check. The last step ends in vAddLocation,
 * which runs the provider script before it opens a new row, so a failing script leaves the records
 * alone.
 */
#include "Applikationen/Kestrum/Manager/Upload/CFtpLocationWizard.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Manager/Upload/ActionHelpDir.h"
#include "Applikationen/Kestrum/Manager/Upload/CProviderAnswerType.h"
#include "Applikationen/Kestrum/Manager/Upload/LocationNameEdit.h"
#include "Applikationen/Kestrum/Manager/Upload/NewFolderLocation.h"
#include "Applikationen/Kestrum/Manager/Upload/ProviderScript.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by the type check and the action check, so that refused answers look alike; a taken
// location name goes through fRefuseTakenLocationName instead.
void vRefuseAnswer(const QString& clStrMessage)
{
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONHAND, QStringLiteral("Eingabefehler"));
}

} // namespace

// Builds both page kinds at once and lets vShowStep choose what is visible. The location records
// are held by reference and must outlive the wizard.
CFtpLocationWizard::CFtpLocationWizard(CDBPublication& clLocations, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                                       QList<CProviderTemplate> aclProviders, const QString& clStrProposedName,
                                       std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent)
    : QDialog(pclParent), m_clLocations(clLocations), m_pclDatabase(pclDatabase), m_pclInterface(pclInterface),
      m_aclProviders(std::move(aclProviders)), m_fnNameTaken(std::move(fnNameTaken))
{
    setObjectName(QStringLiteral("162"));
    setWindowTitle(QStringLiteral("Neuer FTP-Publikationsort"));
    auto* pclLayout = new QGridLayout(this);
    m_pclNameLabel = new QLabel(QStringLiteral("Name"), this);
    m_pclNameLabel->setObjectName(QStringLiteral("1094"));
    m_pclName = pclLocationNameEdit(clStrProposedName, this);
    m_pclProviderLabel = new QLabel(QStringLiteral("Provider"), this);
    m_pclProviderLabel->setObjectName(QStringLiteral("1095"));
    m_pclProviders = new QComboBox(this);
    m_pclProviders->setObjectName(QStringLiteral("1090"));
    for (const CProviderTemplate& clProvider : m_aclProviders)
        m_pclProviders->addItem(clProvider.clStrName);
    m_pclQuestion = new QLabel(this);
    m_pclQuestion->setObjectName(QStringLiteral("1069"));
    m_pclQuestion->setAlignment(Qt::AlignCenter);
    m_pclQuestion->setWordWrap(true);
    // The title comes from a provider template; plain text shows it literally even if it contains
    // markup characters.
    m_pclQuestion->setTextFormat(Qt::PlainText);
    m_pclAnswer = new QLineEdit(this);
    m_pclAnswer->setObjectName(QStringLiteral("1096"));
    pclLayout->addWidget(m_pclNameLabel, 0, 0);
    pclLayout->addWidget(m_pclName, 0, 1);
    pclLayout->addWidget(m_pclProviderLabel, 1, 0);
    pclLayout->addWidget(m_pclProviders, 1, 1);
    // Question and answer occupy the same grid rows as the name and provider fields. This works
    // because vShowStep shows only one of the two groups at a time.
    pclLayout->addWidget(m_pclQuestion, 0, 0, 1, 2);
    pclLayout->addWidget(m_pclAnswer, 1, 0, 1, 2);

    auto* pclButtons = new QHBoxLayout;
    const auto pclAddButton = [this, pclButtons](int iId, const QString& clStrText) {
        auto* pclButton = new QPushButton(clStrText, this);
        pclButton->setObjectName(QString::number(iId));
        // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them. With
        // this off, Enter reacts only to the default button, which vShowStep makes "Fertigstellen"
        // on the last step.
        pclButton->setAutoDefault(false);
        pclButtons->addWidget(pclButton);
        return pclButton;
    };
    pclButtons->addStretch(1);
    m_pclBack = pclAddButton(1092, QStringLiteral("<&Zurück"));
    m_pclNext = pclAddButton(1093, QStringLiteral("&Weiter>"));
    m_pclFinish = pclAddButton(1, QStringLiteral("&Fertigstellen"));
    QPushButton* pclCancel = pclAddButton(2, QStringLiteral("Abbrechen"));
    pclLayout->addLayout(pclButtons, 2, 0, 1, 2);
    pclLayout->setRowStretch(0, 1);
    pclLayout->setColumnStretch(1, 1);

    // Connected after the combo box is filled, so the first addItem does not call vShowStep on a
    // half-built dialog; m_iProvider already matches entry 0. Qt reports -1 for no selection,
    // which qMax turns into 0. The page is redrawn because another provider may have a different
    // number of questions.
    connect(m_pclProviders, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        m_iProvider = qMax(iIndex, 0);
        vShowStep();
    });
    connect(m_pclNext, &QPushButton::clicked, this, &CFtpLocationWizard::OnNext);
    connect(m_pclBack, &QPushButton::clicked, this, &CFtpLocationWizard::OnBack);
    connect(m_pclFinish, &QPushButton::clicked, this, &CFtpLocationWizard::OnFinish);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(500, 180);
    vShowStep();
    vSubclassWindow(this);
}

const CProviderTemplate& CFtpLocationWizard::rProvider() const
{
    // Without templates the wizard can only finish on its first step, with the script's defaults.
    static const CProviderTemplate s_clNone;
    // With an empty list m_iProvider stays 0 and 0 < 0 fails, so callers get a valid reference to
    // the empty template.
    return m_iProvider < m_aclProviders.size() ? m_aclProviders.at(m_iProvider) : s_clNone;
}

// Brings title, buttons and fields in line with m_iStep and the chosen provider. A provider with 3
// questions gives "Schritt 1 von 4" at m_iStep 0, and "Fertigstellen" replaces "Weiter" at m_iStep
// 3. Past step 0 the answer list must already have the provider's size, which fTakeStep sees to.
void CFtpLocationWizard::vShowStep()
{
    const int iCount = iQuestions();
    setWindowTitle(QStringLiteral("Neuer FTP-Publikationsort: Schritt %1 von %2").arg(QString::number(m_iStep + 1), QString::number(iCount + 1)));
    m_pclNext->setEnabled(m_iStep < iCount);
    m_pclFinish->setEnabled(m_iStep == iCount);
    m_pclFinish->setDefault(m_iStep == iCount);
    const bool fFirst = m_iStep == 0;
    for (QWidget* pclWidget : {static_cast<QWidget*>(m_pclNameLabel), static_cast<QWidget*>(m_pclName),
                               static_cast<QWidget*>(m_pclProviderLabel), static_cast<QWidget*>(m_pclProviders)})
        pclWidget->setVisible(fFirst);
    m_pclQuestion->setVisible(!fFirst);
    m_pclAnswer->setVisible(!fFirst);
    m_pclBack->setEnabled(!fFirst);
    if (fFirst)
        return;
    const CProviderQuestion& clQuestion = rProvider().aclQuestions.at(m_iStep - 1);
    m_pclQuestion->setText(clQuestion.clStrTitle);
    // A reference, so that a default chosen below is stored as well as shown. A stored answer may
    // stem from another provider's question at the same position; if it does not fit this
    // question's type, the default takes its place.
    QString& clStrAnswer = m_clStrAryAnswers[m_iStep - 1];
    if (!fCheckAnswer(clStrAnswer, false))
        clStrAnswer = clQuestion.clStrDefault;
    m_pclAnswer->setText(clStrAnswer);
    m_pclAnswer->setFocus();
}

// Checks against the question of the current step, so it must not be called at step 0, where the
// index would be -1. fWithMessages silences only refusals by the answer type.
bool CFtpLocationWizard::fCheckAnswer(const QString& clStrAnswer, bool fWithMessages)
{
    const CProviderAnswerType clType = CProviderAnswerType::clParse(rProvider().aclQuestions.at(m_iStep - 1).clStrType);
    const QString clStrRefusal = clType.cStrRefusal(clStrAnswer);
    if (!clStrRefusal.isEmpty()) {
        if (fWithMessages)
            vRefuseAnswer(clStrRefusal);
        return false;
    }
    // An empty action name that the type accepts passes without a lookup; a filled one must also
    // pass the database check.
    return clType.eKind != CProviderAnswerType::ActionName || clStrAnswer.isEmpty() || fCheckActionAnswer(clStrAnswer);
}

// More than a test: on success the help folder exists on disk and m_clStrActionHelpFolder names it
// for the script. A refusal leaves the earlier value of that member in place.
bool CFtpLocationWizard::fCheckActionAnswer(const QString& clStrAnswer)
{
    CDBCoding clAction(nullptr);
    clAction.vInit(m_pclDatabase, m_pclInterface);
    // The action's refusals are told even when the check is silent otherwise.
    if (!fOpenActionByName(clAction, clStrAnswer)) {
        vRefuseAnswer(QStringLiteral("Eine Aktion mit dem Namen \"%1\" ist nicht vorhanden").arg(clStrAnswer));
        return false;
    }
    if (clAction.m_fIsReadOnly) {
        vRefuseAnswer(QStringLiteral("Diese Aktion ist schreibgeschützt und kann nicht verändert werden"));
        return false;
    }
    const QString clStrHelpDir = cStrEnsureHelpDir(clAction);
    // A help folder name from the database that would lead elsewhere is refused.
    const CKestrumPathHandler* pclPaths = m_pclInterface && m_pclInterface->m_pclPathHandler ? m_pclInterface->m_pclPathHandler : CDB::pcGetKPH();
    // The path handler of the application interface takes precedence; the one from CDB serves when
    // the interface or its handler is null.
    const QString clStrFolder = CPathTools::cStrAppendPath(pclPaths->cStrGetHelpDirectory(), clStrHelpDir);
    // The name test stands before mkpath, so a refused name creates no folder. mkpath also
    // succeeds when the folder already exists.
    if (clAction.cStrHelpFolder(clStrHelpDir).isEmpty() || !QDir().mkpath(clStrFolder)) {
        vRefuseAnswer(QStringLiteral("Das Hilfeverzeichnis \"%1\" der Aktion kann nicht angelegt werden.").arg(clStrHelpDir));
        return false;
    }
    m_clStrActionHelpFolder = QDir::toNativeSeparators(clStrFolder);
    return true;
}

bool CFtpLocationWizard::fTakeStep()
{
    if (m_iStep == 0) {
        if (fRefuseTakenLocationName(m_fnNameTaken, m_pclName->text(), QStringLiteral("Neuer Publikationsort")))
            return false;
        // Fits the list to the chosen provider: going from 4 questions to 2 drops the last two
        // answers, going from 2 to 4 appends empty ones. Answers that remain are checked again
        // when their step is shown.
        m_clStrAryAnswers.resize(iQuestions());
        return true;
    }
    const QString clStrAnswer = m_pclAnswer->text();
    if (!fCheckAnswer(clStrAnswer, true))
        return false;
    m_clStrAryAnswers[m_iStep - 1] = clStrAnswer;
    return true;
}

// The step advances only after the input was taken. "Weiter" is disabled on the last step, which
// keeps the question index in range.
void CFtpLocationWizard::OnNext()
{
    try {
        if (!fTakeStep())
            return;
        ++m_iStep;
        vShowStep();
    } catch (const CException& e) {
        CKestrumException(e).ReportError(MB_OK);
    }
}

// An unacceptable answer does not hold the user back; it is just not stored, and the previous one
// stays. Relies on "Zurück" being disabled at step 0.
void CFtpLocationWizard::OnBack()
{
    try {
        const QString clStrAnswer = m_pclAnswer->text();
        if (fCheckAnswer(clStrAnswer, false))
            m_clStrAryAnswers[m_iStep - 1] = clStrAnswer;
        --m_iStep;
        vShowStep();
    } catch (const CException& e) {
        CKestrumException(e).ReportError(MB_OK);
    }
}

// Refused input keeps the wizard open for correction, whereas an exception closes it with
// reject().
void CFtpLocationWizard::OnFinish()
{
    try {
        if (!fTakeStep())
            return;
        vAddLocation();
    } catch (const CException& e) {
        CKestrumException(e).ReportError(MB_OK);
        // Nothing was added: the wizard must not look successful.
        reject();
        return;
    }
    accept();
}

void CFtpLocationWizard::vAddLocation()
{
    CLocationValues clValues = clRunProviderScript(rProvider().clStrOutput, m_clStrAryAnswers, m_clStrActionHelpFolder);
    // Set after the script ran, so the name the user typed wins over any the script's values
    // carry.
    clValues.clStrName = m_pclName->text();
    m_clLocations.AddNew();
    try {
        clValues.vWrite(m_clLocations);
        m_clLocations.Update();
    } catch (const CException&) {
        // Update may fail with the new row still pending. It is dropped here, because the record
        // set would otherwise stay in add mode for its next user; the error then goes on to
        // OnFinish.
        if (m_clLocations.GetEditMode() != dbEditNone)
            m_clLocations.CancelUpdate();
        throw;
    }
    // After AddNew and Update, DAO returns to the row that was current before, so the new row has
    // to be selected explicitly.
    m_clLocations.SetBookmark(m_clLocations.GetLastModifiedBookmark());
}
