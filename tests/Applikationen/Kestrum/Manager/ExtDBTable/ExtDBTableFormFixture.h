// The definition form loaded from its built library over one data view,
// with the steps a user takes on its controls (found by their ids) and the
// stored rows read back.
#pragma once

#include "UiTools/EditableList/CEditableCol.h"
#include "UiTools/EditableList/CEditableListCtrl.h"
#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

class ExtDBTableFormFixture : public ManagerPluginFixture {
protected:
    // Loads the plug-in in an active window, selects the data view and shows the form.
    void vOpen()
    {
        vLoadPlugin(LEER_PLUGIN);
        m_pclPane->resize(700, 500);
        m_pclPane->show();
        m_pclPane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclPane.get()));
        vNotify(DBD_SourceTable, m_lView);
        vShow();
    }
    QString cStrRow(const char* pszColumns) { return cStrScalar(QStringLiteral("SELECT %1 FROM SOURCETABLE WHERE ID = %2").arg(QString::fromUtf8(pszColumns), QString::number(m_lView))); }
    QListWidget* pclFields() const { return pclControl<QListWidget>("1016"); }
    CEditableListCtrl* pclProperties() const { return pclControl<CEditableListCtrl>("1205"); }
    QStringList clSelectedFields() const
    {
        QStringList clNames;
        for (const QListWidgetItem* pclItem : pclFields()->selectedItems())
            clNames << pclItem->text();
        return clNames;
    }
    void vTypeCommand(const QString& clStrCommand)
    {
        auto* pclEdit = pclControl<QPlainTextEdit>("1013");
        pclEdit->selectAll();
        QTest::keyClick(pclEdit, Qt::Key_Delete);
        vTypeText(pclEdit, clStrCommand);
    }
    // Types the command and applies it; the answer is queued for the test's question.
    void vApplyCommand(const QString& clStrCommand, int iAnswer)
    {
        vTypeCommand(clStrCommand);
        ASSERT_TRUE(pclControl("1203")->isEnabled()) << "typing enables the apply button";
        m_clInteraction.m_aclReports.clear();
        m_clInteraction.vQueueAnswer(iAnswer);
        QTest::mouseClick(pclControl<QPushButton>("1203"), Qt::LeftButton);
    }
    // Opens the cell's editor, types the text and ends the edit with Return.
    void vEditCell(int iColumn, int iRow, const QString& clStrText)
    {
        ASSERT_TRUE(pclProperties()->fEditCell(iColumn, iRow));
        auto* pclEditor = qobject_cast<QLineEdit*>(pclProperties()->pclGetActiveEditor()->pclGetWnd());
        ASSERT_NE(pclEditor, nullptr);
        pclEditor->selectAll();
        vTypeText(pclEditor, clStrText);
        QTest::keyClick(pclEditor, Qt::Key_Return);
    }
    // The names the type column offers for the row.
    QStringList clOfferedTypes(int iRow)
    {
        if (!pclProperties()->fEditCell(2, iRow))
            return {};
        const auto* pclTypes = qobject_cast<QComboBox*>(pclProperties()->pclGetActiveEditor()->pclGetWnd());
        QStringList clStrAryOffered;
        for (int i = 0; pclTypes && i < pclTypes->count(); ++i)
            clStrAryOffered << pclTypes->itemText(i);
        return clStrAryOffered;
    }
    QString cStrBinding(const char* pszColumn, const char* pszField)
    {
        return cStrScalar(QStringLiteral("SELECT %1 FROM FIELDBINDING WHERE SourceTableId = %2 AND FieldName = '%3'")
                              .arg(QString::fromUtf8(pszColumn), QString::number(m_lView), QString::fromUtf8(pszField)));
    }

    long m_lView = 0;
};
