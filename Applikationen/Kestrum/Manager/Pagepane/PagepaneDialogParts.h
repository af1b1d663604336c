// Rows the visual editor's dialogs share: a picture chosen among the
// project's image resources by name (a field and its "..." button), and a
// colour that a check box switches on (a sample and its "..." button; off,
// the sample shows "#c0c0c0" and both are disabled).
#pragma once

#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"

#include <QString>

class CColorSampleStatic;
class CDaoDatabase;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class CPictureChoice {
public:
    // The field and button get the ids; the row goes into the grid at the row.
    CPictureChoice(QWidget* pclDialog, QGridLayout& clGrid, int iRow, QWidget* pclLabel, int iFieldId, int iButtonId,
                   CDaoDatabase* pclDatabase);
    QLineEdit& clField() const { return *m_pclField; }
    void vSetEnabled(bool fEnabled);
    // The resource the field names; without one the message (caption
    // "Ressource unbekannt") is shown and the answer is false.
    bool fResolve(const QString& clStrMissing, PictureResources::CResource& clResource) const;

private:
    CDaoDatabase* m_pclDatabase;
    QLineEdit* m_pclField = nullptr;
    QPushButton* m_pclButton = nullptr;
};

class CColorChoice {
public:
    CColorChoice(QWidget* pclDialog, QGridLayout& clGrid, int iRow, const QString& clStrLabel, int iCheckId, int iSampleId,
                 int iButtonId, const QString& clStrTitle, const QString& clStrDefault);
    // An empty colour switches the row off.
    void vSetColor(const QString& clStrColor);
    // The colour while the row is on; empty when off.
    QString clStrColor() const;
    QCheckBox& clCheck() const { return *m_pclCheck; }

private:
    void vFollowCheck();

    QCheckBox* m_pclCheck = nullptr;
    CColorSampleStatic* m_pclSample = nullptr;
    QPushButton* m_pclButton = nullptr;
    QString m_clStrColor;
    QString m_clStrDefault;
};
