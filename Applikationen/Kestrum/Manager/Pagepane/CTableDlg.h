// Dialog 166: a table's size (only when inserting), title, alignment, border,
// colours, background picture and spacing. OK turns the background name into
// its "FILE://" address; a name that is no resource keeps the dialog open.
#pragma once

#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneMarkup.h"

#include <QDialog>

#include <memory>

class CColorChoice;
class CDaoDatabase;
class CPictureChoice;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CTableDlg : public QDialog {
public:
    CTableDlg(QWidget* pclParent, const QString& clStrCaption, const PagepaneMarkup::CTableValues& clValues, CDaoDatabase* pclDatabase);
    ~CTableDlg() override;
    const PagepaneMarkup::CTableValues& clValues() const { return m_clValues; }

    void accept() override;

private:
    PagepaneMarkup::CTableValues m_clValues;
    CDaoDatabase* m_pclDatabase;
    QComboBox* m_pclAlign = nullptr;
    QLineEdit* m_pclColumns = nullptr;
    QLineEdit* m_pclRows = nullptr;
    QLineEdit* m_pclTitle = nullptr;
    QLineEdit* m_pclBorder = nullptr;
    QLineEdit* m_pclCellSpacing = nullptr;
    QLineEdit* m_pclWidth = nullptr;
    QLineEdit* m_pclCellPadding = nullptr;
    QCheckBox* m_pclBackgroundCheck = nullptr;
    std::unique_ptr<CPictureChoice> m_pclBackground;
    std::unique_ptr<CColorChoice> m_pclBackgroundColor;
    std::unique_ptr<CColorChoice> m_pclBorderColor;
};
