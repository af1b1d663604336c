// "Aktionsmarke einfügen" / "Aktionsmarke bearbeiten": the button of an action
// label in a template: its name, colours, size with units, default action
// among those the template's file kind allows, and which actions documents
// may bind to it. The dialog edits texts only.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>
#include <QHash>

class CColorSampleStatic;
class CDBTemplate;
class CKestrumNameEdit;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CActionLabelDlg : public QDialog {
    Q_OBJECT
public:
    CActionLabelDlg(const CInteraction::CActionLabelFields& clFields, CDBTemplate& clTemplate, QWidget* pclParent = nullptr);

    int DoModal();
    // After OK: the texts as the caller builds the tag from them.
    const CInteraction::CActionLabelFields& clGetFields() const { return m_clFields; }

    void accept() override;
    void reject() override;

private:
    void vOnActionChanged();
    void vChooseColor(CColorSampleStatic* pclSample, QString& clStrColor, const QString& clStrTitle);

    CInteraction::CActionLabelFields m_clFields;
    // The allowed actions: their ids by name, and the placeholder action's id.
    QHash<QString, long> m_clActionIds;
    long m_lPlaceholderId = 0;
    CKestrumNameEdit* m_pclName = nullptr;
    CColorSampleStatic* m_pclForeground = nullptr;
    CColorSampleStatic* m_pclBackground = nullptr;
    QLineEdit* m_pclWidth = nullptr;
    QComboBox* m_pclWidthUnit = nullptr;
    QLineEdit* m_pclHeight = nullptr;
    QComboBox* m_pclHeightUnit = nullptr;
    QComboBox* m_pclActions = nullptr;
    QRadioButton* m_apclBindings[3] = {};
};
