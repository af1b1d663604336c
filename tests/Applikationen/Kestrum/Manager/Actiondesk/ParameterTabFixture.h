// The Parameter page of the real plug-in in the real host, on an action
// "Galerie" whose body names an indexed parameter: its parameters sit in two
// categories ("Bilder" also stored as "bilder"), stored out of order.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Prepares an action with parameters in the database, shows it on the Parameter page and reads
// back both sides of the result. lParameter writes rows directly, so they must exist before
// vShowParameters loads the page. Tree and controls then give what the user sees, while clStored
// and cStrParameterColumn open a fresh snapshot for what has been saved. Both find a row by name
// alone, whatever its action, so a test should not use a parameter name twice.
struct SStored {
    long lPosition;
    QString clStrGroup;
    bool operator==(const SStored&) const = default;
};

class ParameterTabFixture : public ActiondeskFixture {
protected:
    void SetUp() override
    {
        ActiondeskFixture::SetUp();
        // The action comes first, because lParameter uses m_lGalerie as the owner when no action
        // is given.
        m_lGalerie = lAddRecord(m_clDatabase, DBD_Coding,
                                {{"Name", "Galerie"}, {"BodyFormat", "%%Bild(Nr)%% %%Nr%% %%Farbe%%"}, {"ParameterMarker", "%%"},
                                 {"CodingGroupId", m_lGroupAllgemein}});
        // Stored out of order: the tree renumbers them by their place.
        lParameter("Nr", "Bilder", 10, 5);
        lParameter("Bild(Nr)", "Bilder", 1, 9);
        lParameter("Farbe", "Aussehen", 3, 70000);
        lParameter("Breite", "bilder", 2, 12);
    }

    // An lAction of 0 stands for "Galerie", and an lDependsOn of 0 for no condition. The default
    // Properties are text settings whatever lType is, so a test about another type's format has to
    // pass or store its own.
    long lParameter(const char* pszName, const char* pszGroup, long lType, long lPosition, const char* pszProperties = "maxlen=50;case=0;multiline=0",
                    long lDependsOn = 0, long lAction = 0)
    {
        return lAddRecord(m_clDatabase, DBD_CodingParameter,
                          {{"Name", pszName}, {"Group", pszGroup}, {"Type", lType}, {"Position", lPosition},
                           {"Properties", pszProperties}, {"DependsOn", lDependsOn}, {"ToolTip", pszName},
                           {"CodingId", lAction ? lAction : m_lGalerie}});
    }

    void vShowParameters(long lAction)
    {
        // The ASSERT leaves just this helper; the calling test goes on, so later failures there
        // may follow from this one.
        ASSERT_NE(pclShowAction(lAction), nullptr);
        vSelectTab(2);
    }

    QTreeWidget* pclTree() const { return pclControl<QTreeWidget>("1215"); }
    QTreeWidgetItem* pclItem(const QString& clStrText) const
    {
        // The search covers categories and parameters alike and gives the first exact match, or
        // null when there is none.
        const QList<QTreeWidgetItem*> aclFound = pclTree()->findItems(clStrText, Qt::MatchExactly | Qt::MatchRecursive);
        return aclFound.isEmpty() ? nullptr : aclFound.first();
    }
    // The tree as "Category: child, child | ...".
    QString cStrTree() const
    {
        QStringList clStrAryCategories;
        for (int i = 0; i < pclTree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* pclCategory = pclTree()->topLevelItem(i);
            QStringList clStrAryChildren;
            for (int j = 0; j < pclCategory->childCount(); ++j)
                clStrAryChildren.append(pclCategory->child(j)->text(0));
            clStrAryCategories.append(pclCategory->text(0) + QStringLiteral(": ") + clStrAryChildren.join(QStringLiteral(", ")));
        }
        return clStrAryCategories.join(QStringLiteral(" | "));
    }
    // Position and group are returned together so that one comparison checks both. The row must
    // exist, as the fields are read without asking for the end of the set.
    SStored clStored(const char* pszName)
    {
        CDaoRecordset clRow(&m_clDatabase);
        clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT Position, [Group] FROM CODINGPARAMETER WHERE Name = '%1'").arg(QString::fromUtf8(pszName)));
        const SStored clValue{long(clRow.GetFieldValue(0).dGetDouble()), clRow.GetFieldValue(1).cStrGetText()};
        clRow.Close();
        return clValue;
    }
    QString cStrParameterColumn(const char* pszName, const char* pszColumn)
    {
        CDaoRecordset clRow(&m_clDatabase);
        clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM CODINGPARAMETER WHERE Name = '%2'")
                                       .arg(QString::fromLatin1(pszColumn), QString::fromUtf8(pszName)));
        const COleVariant clValue = clRow.GetFieldValue(0);
        // NULL becomes a null QString, which compares equal to "", so callers cannot tell an unset
        // column from an empty one.
        const QString clStrValue = clValue.IsNull() ? QString() : clValue.cStrGetText();
        clRow.Close();
        return clStrValue;
    }
    // The button is found by its number as text; the temporary byte array lives until the whole
    // call is done, so the pointer stays valid.
    void vClick(int iId) { QTest::mouseClick(pclControl<QPushButton>(QByteArray::number(iId).constData()), Qt::LeftButton); }
    QStringList clComboTexts(const char* pszId) const
    {
        QStringList clTexts;
        auto* pclCombo = pclControl<QComboBox>(pszId);
        for (int i = 0; i < pclCombo->count(); ++i)
            clTexts.append(pclCombo->itemText(i));
        return clTexts;
    }

    long m_lGalerie = 0;
};

