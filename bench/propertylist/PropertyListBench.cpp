// The property list in a window of 400 x 300 pixels: full paints of a list
// of 100 and of 10,000 rows under ten category headers, and opening and
// closing a row's popup list of 50 and of 5,000 entries (filled, placed,
// drawn). The large and the small side are timed in turns; the ratios say
// how the times grow with the rows and the entries. Goals: at most 2 for
// painting (only the visible rows are drawn), at most 12 for the popup.
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/CPropertyList.h"

#include "bench/support/AlternatingRuns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int s_iRuns = 15;
constexpr int s_iPaintsPerRun = 50;
constexpr int s_iPopupsPerRun = 20;

// A shown window with a property list of the given rows.
class CBenchListWindow : public QWidget {
public:
    explicit CBenchListWindow(int iRows)
    {
        auto* pclLayout = new QVBoxLayout(this);
        m_pclList = new CPropertyList(this);
        pclLayout->addWidget(m_pclList);
        resize(400, 300);
        for (int i = 0; i < iRows; ++i) {
            CIPCValue clValue(QStringLiteral("Wert %1").arg(i));
            if (i % 3 == 0) {
                clValue.vSetReference(true);
                clValue.vSetDisplayText(QStringLiteral("Systemtext %1 (\"Inhalt\")").arg(i));
            }
            m_pclList->AddItem(std::make_unique<CPropertyRow>(
                QStringLiteral("Parameter %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Gruppe %1").arg(i % 10),
                QStringLiteral("Tipp"), clValue,
                CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST | CInPlaceControl::IPC_EDIT, i % 10, m_pclList));
        }
        m_pclList->vSort(false, true);
        show();
        QApplication::processEvents();
    }

    double dPaint() const
    {
        return BenchRuns::dSecondsOf([this] {
            for (int i = 0; i < s_iPaintsPerRun; ++i)
                m_pclList->viewport()->repaint();
        });
    }

    CPropertyList* m_pclList;
};

// A list whose first value row has a value list of the given entries, its editor open.
class CBenchPopupWindow : public CBenchListWindow {
public:
    explicit CBenchPopupWindow(int iEntries)
        : CBenchListWindow(10), m_pclRow(m_pclList->pGetRow(1))
    {
        for (int i = 0; i < iEntries; ++i)
            m_pclRow->clGetValueList().pAdd(CIPCValue(QStringLiteral("Eintrag %1").arg(i)));
        m_pclList->fEditCell(1, 1);
    }

    // Inside the popup's loop it is drawn once, then Escape closes it.
    double dOpen() const
    {
        return BenchRuns::dSecondsOf([this] {
            for (int i = 0; i < s_iPopupsPerRun; ++i) {
                CPropertyRow* pclRow = m_pclRow;
                QTimer::singleShot(0, pclRow, [pclRow] {
                    CIPCListBoxDlg* pclPopup = pclRow->pclGetListBoxDlg();
                    pclPopup->repaint();
                    QKeyEvent clEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(pclPopup->pclGetListBox(), &clEscape);
                });
                pclRow->OnEllipsis();
            }
        });
    }

private:
    CPropertyRow* m_pclRow;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication clApp(argc, argv);
    std::printf("propertylist: %d paints and %d popups per run, in a window of 400 x 300 pixels\n", s_iPaintsPerRun,
                s_iPopupsPerRun);
    {
        const CBenchListWindow clLarge(10000);
        const CBenchListWindow clSmall(100);
        BenchRuns::vPrintRatio("paint 10000/100 rows time",
                               BenchRuns::clAlternate(s_iRuns, [&] { return clLarge.dPaint(); }, [&] { return clSmall.dPaint(); }),
                               BenchRuns::ERatio::Time, "10000 rows", "100 rows", "(target <= 2)");
    }
    const CBenchPopupWindow clLarge(5000);
    const CBenchPopupWindow clSmall(50);
    BenchRuns::vPrintRatio("popup 5000/50 entries time",
                           BenchRuns::clAlternate(s_iRuns, [&] { return clLarge.dOpen(); }, [&] { return clSmall.dOpen(); }),
                           BenchRuns::ERatio::Time, "5000 entries", "50 entries", "(target <= 12)");
    return BenchRuns::iExitCode();
}
