// Dialog 169: the page's background, text, link and visited-link colours and
// its background picture, stored as "../Ressourcen/" and the resource's Source.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class CColorChoice;
class CDaoDatabase;
class CPictureChoice;
class QCheckBox;

class CPageSettingsDlg : public QDialog {
public:
    // The five values: bgColor, text, link, vLink, background.
    CPageSettingsDlg(QWidget* pclParent, const QStringList& clStrLstValues, CDaoDatabase* pclDatabase);
    ~CPageSettingsDlg() override;
    const QStringList& clStrLstValues() const { return m_clStrLstValues; }

    void accept() override;

private:
    QStringList m_clStrLstValues;
    CDaoDatabase* m_pclDatabase;
    std::array<std::unique_ptr<CColorChoice>, 4> m_apclColors;
    QCheckBox* m_pclBackgroundCheck = nullptr;
    std::unique_ptr<CPictureChoice> m_pclBackground;
};
