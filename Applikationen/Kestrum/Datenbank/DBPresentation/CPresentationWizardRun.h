// What the presentation wizard does, without its windows: the presentation
// templates of the help folder (an exported presentation archive N.qkp, its
// description N.inf and a preview site), the name check, and the creation of
// a presentation, empty or imported from a template, with the protocol texts
// the wizard shows while it works.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class CException;
class QObject;

class CPresentationWizardRun {
public:
    // Receives each protocol text as it is written.
    using FnProtocol = std::function<void(const QString&)>;

    CPresentationWizardRun(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);

    // The help folder's "Praesentationsvorlagen".
    static QString cStrGetTemplateFolder();
    // The names of the "*.qkp" archives of the folder, without extension, sorted.
    static QStringList clStrAryGetTemplateNames(const QString& clStrFolder);
    static QString cStrGetArchivePath(const QString& clStrFolder, const QString& clStrTemplate);
    // Section "Index", key "Beschreibung" of N.inf; "\n" written as two
    // characters stands for a line break.
    static QString cStrReadDescription(const QString& clStrFolder, const QString& clStrTemplate);
    // The preview site's start page (the name as a web file name); empty when it does not exist.
    static QString cStrGetPreviewPage(const QString& clStrFolder, const QString& clStrTemplate);
    // The description of an empty presentation.
    static QString cStrCreatedAt(const QDateTime& clWhen);

    CApplikationInterface* pclGetApplicationInterface() const { return m_pclApplicationInterface; }

    // The unique default name of a new presentation.
    QString cStrProposeName();
    // Not empty and no presentation has it.
    bool fIsNameFree(const QString& clStrName);

    // Appends the presentation (default publication target, Destination the
    // name as a unique web file name), makes its folder; its id.
    long lCreateEmpty(const QString& clStrName, const QString& clStrDescription, const FnProtocol& fnProtocol);
    // Imports the template's archive, gives its presentation the name and
    // description and brings every page up to date. A failure is reported,
    // written into the protocol and ends the import; what it inserted before
    // stays. The new presentation's id, 0 when none came in.
    long lCreateFromTemplate(const QString& clStrName, const QString& clStrDescription, const QString& clStrArchive,
                             const FnProtocol& fnProtocol);
    // The last update of every page and the closing protocol texts; for a
    // template-based presentation with data views over demo data, the offer
    // to switch them to the user's own data.
    void vComplete(bool fFromTemplate, long lPresentationId, const FnProtocol& fnProtocol, QObject* pclParent);

private:
    long lFindPresentation(const QString& clStrName);
    // Reports the failure and writes it into the protocol.
    void vReportFailure(const CException& clCause, const FnProtocol& fnProtocol);
    void vUpdateEverything();

    CApplikationInterface* m_pclApplicationInterface;
    CDBPresentation m_clPresentation;
};
