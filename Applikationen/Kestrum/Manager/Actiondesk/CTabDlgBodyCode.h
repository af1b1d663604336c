// The "Code" page of the action editor: the action's body in the HTML source
// editor, which colours HTML, script and KTS blocks and the parameter
// references between the action's markers. The page only hands the text to
// the action record and reports what fails; the view loads it and decides
// what a failed save means.
#pragma once

#include <QWidget>

#include <memory>

class CActiondeskView;
class CSyntaxpane;
class CViewPosStatic;

class CTabDlgBodyCode : public QWidget {
    Q_OBJECT
public:
    CTabDlgBodyCode(CActiondeskView* pclView, QWidget* pclParent);
    ~CTabDlgBodyCode() override;

    // Stores the editor's text when it was modified and stamps the version;
    // throws "Fehler beim Schreiben der Formatvorlage" with the cause, the
    // text staying modified.
    void vSaveCode();
    // F1: the word at the caret in the application's help, or the action
    // editor's own help when there is none.
    void vOnHelp();

    CSyntaxpane& clEditor() const { return *m_pclEditor; }

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    CActiondeskView* m_pclView;
    CViewPosStatic* m_pclPlace = nullptr;
    std::unique_ptr<CSyntaxpane> m_pclEditor;
};
