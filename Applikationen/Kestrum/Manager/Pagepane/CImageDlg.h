// Dialog 168: an image's picture (a resource chosen by name), alignment,
// border and spacing. OK turns the name into the picture's "FILE://" address;
// a name that is no resource keeps the dialog open.
#pragma once

#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneMarkup.h"

#include <QDialog>

#include <memory>

class CDaoDatabase;
class CPictureChoice;
class QComboBox;
class QLineEdit;

class CImageDlg : public QDialog {
public:
    CImageDlg(QWidget* pclParent, const QString& clStrCaption, const PagepaneMarkup::CImageValues& clValues, CDaoDatabase* pclDatabase);
    ~CImageDlg() override;
    const PagepaneMarkup::CImageValues& clValues() const { return m_clValues; }

    void accept() override;

private:
    PagepaneMarkup::CImageValues m_clValues;
    CDaoDatabase* m_pclDatabase;
    QComboBox* m_pclAlign = nullptr;
    QLineEdit* m_pclBorder = nullptr;
    QLineEdit* m_pclHSpace = nullptr;
    QLineEdit* m_pclVSpace = nullptr;
    std::unique_ptr<CPictureChoice> m_pclPicture;
};
