// The editable list as the value lists show it: alternating rows, the
// second cell of the second row open in its editor.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/EditableList/CEditCol.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QVBoxLayout>

namespace {

// Puts the list into a plain widget of fixed starting size, fills it in the constructor and opens
// the cell editor only when the widget is shown.
class CEditableListScreen : public QWidget {
public:
    CEditableListScreen()
    {
        setObjectName(QStringLiteral("EditableListCtrl"));
        resize(340, 180);
        auto* pclLayout = new QVBoxLayout(this);
        m_pclList = new CEditableListCtrl(this);
        pclLayout->addWidget(m_pclList);
        m_pclList->iAddColumn(new CEditCol(QStringLiteral("Auswahltext"), m_pclList));
        m_pclList->iAddColumn(new CEditCol(QStringLiteral("Einzufügender Text"), m_pclList));
        m_pclList->vSetRowColors(QColor(255, 255, 255), QColor(236, 242, 250));
        const char* apszRows[][2] = {{"Ja", "true"}, {"Nein", "false"}, {"Vielleicht", "null"}};
        for (int iRow = 0; iRow < 3; ++iRow) {
            // A row is added before its texts are set. Rows count from 0 but the two columns from
            // 1, so "Nein" is column 1, row 1.
            m_pclList->fAddRow();
            m_pclList->vSetItemText(1, iRow, QString::fromUtf8(apszRows[iRow][0]));
            m_pclList->vSetItemText(2, iRow, QString::fromUtf8(apszRows[iRow][1]));
        }
    }

protected:
    // Editing starts here and not in the constructor, after the base class has handled the event,
    // so the editor opens on a list that is being shown. It starts again with every further show
    // event.
    void showEvent(QShowEvent* pclEvent) override
    {
        QWidget::showEvent(pclEvent);
        m_pclList->vSelectRow(1);
        // The column comes first and the row second, as in vSetItemText: column 2 of row 1 is the
        // cell with "false".
        m_pclList->fEditCell(2, 1);
    }

private:
    CEditableListCtrl* m_pclList;
};

const Screens::CScreenRegistration s_clEditableListScreen(
    [](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> { return std::make_unique<CEditableListScreen>(); });

} // namespace
