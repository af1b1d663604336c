// "Import abgeschlossen": the report of an import, compact with only the
// message, or with its details (the replacement report in a read-only
// source editor, whose HTML comments mark the sections). The placement of
// the details comes in and, after OK, goes back to be remembered.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>
#include <QRect>

#include <memory>

class CSyntaxpane;
class QPushButton;

class CImportCompletedDlg : public QDialog {
    Q_OBJECT
public:
    // The window's size without its details, before they ever opened.
    static constexpr int s_iCompactWidth = 543;
    static constexpr int s_iCompactHeight = 270;

    explicit CImportCompletedDlg(QWidget* pclParent = nullptr);
    ~CImportCompletedDlg() override;

    void vSetText(const QString& clStrReport);
    // Opens with the details when the placement says so, sized as its
    // rectangle (at least the compact size); without one, compact.
    void vSetPlacement(const CInteraction::CImportReportPlacement& clPlacement);
    // The details flag and the rectangle with details, as OK left them.
    const CInteraction::CImportReportPlacement& clGetPlacement() const { return m_clPlacement; }

    int DoModal();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
    void moveEvent(QMoveEvent* pclEvent) override;

private:
    void vLayoutForDetails();
    void vOnOk();

    std::unique_ptr<CSyntaxpane> m_pclEditor;
    QWidget* m_pclEditorPlace = nullptr;
    QPushButton* m_pclDetailsButton = nullptr;
    CInteraction::CImportReportPlacement m_clPlacement;
    // The window with its details, followed while they are shown; empty
    // while they never were and no placement came.
    QRect m_clExpanded;
    int m_iCollapsedHeight = 0;
    bool m_fLaidOut = false;
};
