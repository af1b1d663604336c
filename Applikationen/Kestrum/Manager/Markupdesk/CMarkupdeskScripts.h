// The editor's "Skripte" sub-menu: the object scripts of the object shown,
// each run on the editor's text. The text stands in the object's file only
// while the script runs; the file holds its saved content again afterwards.
#pragma once

#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskObject.h"
#include "Syntaxpane/CExtProgHandler.h"

#include <QStringList>

class CApplikationInterface;
class CDaoDatabase;
class CSyntaxpane;

class CMarkupdeskScripts : public CExtProgHandler {
public:
    explicit CMarkupdeskScripts(CSyntaxpane& clEditor) : m_clEditor(clEditor) {}

    void vSetObject(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplication, const CMarkupdeskObject& clObject)
    {
        m_pclDatabase = pclDatabase;
        m_pclApplication = pclApplication;
        m_clObject = clObject;
    }

    int iGetCount() override;
    QString cStrGetName(int iIndex) override;
    bool fRun(int iIndex, QString& clStrText) override;

private:
    CSyntaxpane& m_clEditor;
    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplication = nullptr;
    CMarkupdeskObject m_clObject;
    QStringList m_clStrAryNames;
};
