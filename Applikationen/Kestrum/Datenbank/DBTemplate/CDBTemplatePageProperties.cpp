// The page properties of templates: the colours and the background picture
// in the BODY of every HTML template of a set, shown together (values the
// templates differ in as mixed) and written back into each file.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CInteraction.h"

#include <algorithm>
#include <functional>

namespace {

using CPageProperties = CInteraction::CPageProperties;

// By the order of CPageProperties.
const char* const s_apszAttributes[CPageProperties::Count] = {"BGCOLOR", "TEXT", "LINK", "VLINK", "BACKGROUND"};

enum { StateAbsent = 0, StateSet = 1, StateMixed = 2 };

// The value as it is written into the BODY: the picture in single quotes and
// the colours bare, as pages have them, unless a character of the value
// would end the attribute or the tag; then in double quotes, with a double
// quote of the value as its entity.
QString cStrAttributeText(const QString& clStrValue, bool fSingleQuoted)
{
    static const QString s_clStrEnding = QStringLiteral(" \t\r\n\"'<>=`");
    const bool fEnds = fSingleQuoted ? clStrValue.contains(u'\'')
                                     : std::any_of(clStrValue.begin(), clStrValue.end(),
                                                   [](QChar c) { return s_clStrEnding.contains(c); });
    if (!fEnds)
        return fSingleQuoted ? u'\'' + clStrValue + u'\'' : clStrValue;
    QString clStrQuoted = clStrValue;
    clStrQuoted.replace(u'"', QStringLiteral("&quot;"));
    return u'"' + clStrQuoted + u'"';
}

} // namespace

void CDBTemplate::EditPageProperties(int iMode)
{
    // Visits the BODY of every HTML template of the set whose file loads.
    const auto vForEachBody = [&](const std::function<void(CHTMLDocument&, CHTMLObject*)>& fnVisit) {
        if (IsEmpty())
            return;
        for (MoveFirst(); !IsEOF(); MoveNext()) {
            if (!fIsHtmlConform())
                continue;
            CHTMLDocument clDocument(true);
            if (clDocument.fLoad(cStrSourcePath()))
                fnVisit(clDocument, clDocument.pclFindFirstObject(HOT_Body));
        }
    };

    CPageProperties clProperties;
    clProperties.iMode = iMode;
    bool fFirstBody = true;
    bool afMixed[CPageProperties::Count] = {};
    vForEachBody([&](CHTMLDocument&, CHTMLObject* pclBody) {
        clProperties.clStrTemplates += QStringLiteral("%1 (%2)\r\n").arg(m_clStrName, m_clStrSource);
        if (!pclBody)
            return;
        for (int i = 0; i < CPageProperties::Count; ++i) {
            QString clStrValue;
            pclBody->fGetAttribute(QLatin1String(s_apszAttributes[i]), clStrValue);
            if (fFirstBody)
                clProperties.aclStrValues[i] = clStrValue;
            else if (clStrValue != clProperties.aclStrValues[i])
                afMixed[i] = true;
        }
        fFirstBody = false;
    });
    for (int i = 0; i < CPageProperties::Count; ++i) {
        if (afMixed[i])
            clProperties.aclStrValues[i].clear();
        clProperties.aiStates[i] = afMixed[i] ? StateMixed : (clProperties.aclStrValues[i].isEmpty() ? StateAbsent : StateSet);
    }
    if (!CInteraction::instance().fEditPageProperties(clProperties, nullptr))
        return;

    vForEachBody([&](CHTMLDocument& clDocument, CHTMLObject* pclBody) {
        if (!pclBody)
            return;
        for (int i = 0; i < CPageProperties::Count; ++i) {
            const QString clStrName = QLatin1String(s_apszAttributes[i]);
            const QString& clStrValue = clProperties.aclStrValues[i];
            QString clStrOld;
            const bool fHas = pclBody->fGetAttribute(clStrName, clStrOld);
            if (clProperties.aiStates[i] == StateAbsent && fHas)
                pclBody->vRemoveAttribute(clStrName);
            // A value the template has already stays as it is written (quotes, place).
            else if (clProperties.aiStates[i] == StateSet && !(fHas && clStrOld == clStrValue))
                pclBody->vSetAttribute(clStrName, cStrAttributeText(clStrValue, i == CPageProperties::BackgroundImage));
        }
        clDocument.fSave(cStrSourcePath());
        vInvalidateWithDependents();
    });
    vUpdateInvalideRecords();
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vRenotifyManager();
}
