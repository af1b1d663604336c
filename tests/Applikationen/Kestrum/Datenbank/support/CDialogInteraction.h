// The text editor and the colour picker for tests: each records what it was
// asked ("text|start page|flags", "colour|title") and answers with the set
// answer, or cancels while there is none.
#pragma once

#include "BasicTools/CScriptedInteraction.h"

class CDialogInteraction : public CScriptedInteraction {
public:
    bool fEditTextModal(QString& clStrText, QObject*, int iStartPage, unsigned uiPageFlags, CDaoDatabase*, CApplikationInterface*) override
    {
        m_clStrAsked = QStringLiteral("%1|%2|%3").arg(clStrText, QString::number(iStartPage), QString::number(uiPageFlags));
        if (m_clStrAnswer.isNull())
            return false;
        clStrText = m_clStrAnswer;
        return true;
    }
    bool fChooseColor(QString& clStrColor, const QString& clStrTitle) override
    {
        m_clStrAsked = clStrColor + u'|' + clStrTitle;
        if (m_clStrAnswer.isNull())
            return false;
        clStrColor = m_clStrAnswer;
        return true;
    }
    QString m_clStrAsked;
    QString m_clStrAnswer;
};
