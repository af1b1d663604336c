#include "UiTools/CPlainTextLineEnds.h"

#include <QPlainTextEdit>

void CPlainTextLineEnds::vShow(QPlainTextEdit& clEdit, const QString& clStrText)
{
    m_clStrGiven = clStrText;
    clEdit.setPlainText(clStrText);
    m_clStrShown = clEdit.toPlainText();
}

QString CPlainTextLineEnds::clStrRead(const QPlainTextEdit& clEdit) const
{
    QString clStrText = clEdit.toPlainText();
    if (clStrText == m_clStrShown)
        return m_clStrGiven;
    if (m_clStrGiven.contains(QLatin1String("\r\n")))
        clStrText.replace(u'\n', QLatin1String("\r\n"));
    return clStrText;
}
