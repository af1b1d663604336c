// "Grundeinstellungen …": the page-wide settings of the BODY of one or many
// templates: four colours and the background image, each absent, set, or
// left as each template has it when they differ (the third state).
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class CApplikationInterface;
class CColorSampleStatic;
class CDaoDatabase;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CTemplateLayoutDlg : public QDialog {
    Q_OBJECT
public:
    // The background image's resource is looked up in the database (none: no lookup).
    CTemplateLayoutDlg(const CInteraction::CPageProperties& clProperties, CDaoDatabase* pclDatabase,
                       CApplikationInterface* pclApplicationInterface, QWidget* pclParent = nullptr);

    int DoModal();
    // After OK: the values and states as the caller writes them.
    const CInteraction::CPageProperties& clGetProperties() const { return m_clProperties; }

    void accept() override;
    void reject() override;

private:
    enum { ColorCount = 4 };
    void vApplyColorState(int iColor);
    void vApplyImageState();
    void vChooseImage();
    // The resource of the condition (values in it quoted): its Name and Source.
    bool fFindResource(const QString& clStrCondition, QString& clStrName, QString& clStrSource) const;

    CInteraction::CPageProperties m_clProperties;
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CColorSampleStatic* m_apclSamples[ColorCount] = {};
    QPushButton* m_apclColorButtons[ColorCount] = {};
    QCheckBox* m_apclColorStates[ColorCount] = {};
    QCheckBox* m_pclImageState = nullptr;
    QLineEdit* m_pclImage = nullptr;
    QPushButton* m_pclImageButton = nullptr;
};
