#include "UiTools/CPellmoorExceptionDlg.h"

#include "Controls/Tintkit/TintkitMarks.h"
#include "UiTools/MessageButtonSet.h"
#include "UiTools/WindowTools.h"

#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QStyle>

namespace {

// 400 x 150 dialog units of the template in pixels of the dialog font.
constexpr int s_iExceptionDlgStartWidth = 600;
constexpr int s_iExceptionDlgStartHeight = 244;
constexpr int s_iExceptionDlgMinHeight = 104;

QString cStrExceptionDlgShown(const QString& clStrText)
{
    QString clStr = clStrText;
    clStr.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return clStr;
}

QStyle::StandardPixmap eExceptionDlgIcon(unsigned uiType, bool& fShown)
{
    fShown = true;
    switch (uiType & MB_ICONMASK) {
    case MB_ICONHAND: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION: return QStyle::SP_MessageBoxWarning;
    case MB_ICONASTERISK: return QStyle::SP_MessageBoxInformation;
    default: fShown = false; return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

void vCloseSplashScreens()
{
    for (QWidget* pclWindow : QApplication::topLevelWidgets()) {
        if (auto* pclSplash = qobject_cast<QSplashScreen*>(pclWindow); pclSplash && pclSplash->isVisible())
            pclSplash->close();
    }
}

CPellmoorExceptionDlg::CPellmoorExceptionDlg(const CException& clException, unsigned uiType, QWidget* pclParent)
    : QDialog(pclParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      m_uiType(uiType), m_pclCurrent(&clException)
{
    vCloseSplashScreens();
    setObjectName(QStringLiteral("PellmoorExceptionDlg"));
    setWindowFlag(Qt::WindowStaysOnTopHint, (uiType & MB_TOPMOST) != 0);
    // The message dialog looks like the platform's message box.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("BORVANE Pellmoor - Meldung"));
    // The fixed-pitch font keeps the columns of indented causes and listings aligned.
    m_clTextFont = QFont(QStringLiteral("Courier"));
    m_clTextFont.setStyleHint(QFont::TypeWriter);
    m_clTextFont.setFixedPitch(true);
    m_clTextFont.setPixelSize(13);
    m_clTextFont.setWeight(QFont::Normal);

    vCreateControls();
    resize(s_iExceptionDlgStartWidth, s_iExceptionDlgStartHeight);
    const QRect clReference = pclParent ? pclParent->window()->frameGeometry()
                                        : (screen() ? screen()->availableGeometry() : QRect());
    if (clReference.isValid())
        move(clReference.center() - rect().center());

    vInitButtons();
    vShowDetails();
    m_pclTextEdit->setFont(m_clTextFont);
    vLayoutControls();
    vCloseSplashScreens();
}

void CPellmoorExceptionDlg::vCreateControls()
{
    const auto fnButton = [this](const char* pszId, const QString& clStrCaption) {
        auto* pclButton = new QPushButton(clStrCaption, this);
        pclButton->setObjectName(QString::fromLatin1(pszId));
        pclButton->setAutoDefault(false);
        pclButton->setGeometry(6, 6, 94, 17);
        return pclButton;
    };
    m_pclButton1 = fnButton("1", QStringLiteral("OK"));
    m_pclButton2 = fnButton("2", QStringLiteral("Abbrechen"));
    m_pclButton4 = fnButton("4", QStringLiteral("&Wiederholen"));
    m_pclButtonDetails = fnButton("7001", QStringLiteral("&Details"));
    connect(m_pclButton1, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_pclButton2, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_pclButton4, &QPushButton::clicked, this, [this] { done(4); });
    connect(m_pclButtonDetails, &QPushButton::clicked, this, [this] { vShowDetails(); });

    m_pclTextEdit = new QPlainTextEdit(this);
    m_pclTextEdit->setObjectName(QStringLiteral("7002"));
    m_pclTextEdit->setReadOnly(true);
    m_pclTextEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_pclTextEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_pclTextEdit->setFocusPolicy(Qt::ClickFocus);
    m_pclTextEdit->setFrameShape(QFrame::NoFrame);
    // A read-only field on the dialog's ground, as the message of a message box.
    QPalette clPalette = m_pclTextEdit->palette();
    clPalette.setColor(QPalette::Base, clPalette.color(QPalette::Window));
    m_pclTextEdit->setPalette(clPalette);

    m_pclIconStatic = new QLabel(this);
    m_pclIconStatic->setObjectName(QStringLiteral("7003"));
    bool fIconShown = false;
    const QStyle::StandardPixmap eIcon = eExceptionDlgIcon(m_uiType, fIconShown);
    if (fIconShown) {
        const int iSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_pclIconStatic->setPixmap(style()->standardIcon(eIcon, nullptr, this).pixmap(iSize, iSize));
        m_pclIconStatic->setGeometry(6, 6, iSize, iSize);
    } else {
        m_pclIconStatic->hide();
    }

    QPushButton* apclDefaults[] = {m_pclButton1, m_pclButton2, m_pclButton4, m_pclButtonDetails};
    switch (m_uiType & 0x700) {
    case MB_DEFBUTTON1:
    case MB_DEFBUTTON2:
    case MB_DEFBUTTON3:
    case MB_DEFBUTTON4: {
        QPushButton* pclDefault = apclDefaults[(m_uiType & 0x700) >> 8];
        pclDefault->setDefault(true);
        pclDefault->setFocus();
        break;
    }
    default: break;
    }
}

void CPellmoorExceptionDlg::vInitButtons()
{
    const SMessageButtonSet clSet = clGetMessageButtonSet(m_uiType);
    QPushButton* apclButtons[] = {m_pclButton1, m_pclButton2, m_pclButton4};
    int* apiResults[] = {&m_iResult1, &m_iResult2, &m_iResult4};
    for (int i = 0; i < 3; ++i) {
        apclButtons[i]->setText(clSet.aclStrCaptions[i]);
        apclButtons[i]->setVisible(clSet.afVisible[i]);
        *apiResults[i] = clSet.aiResults[i];
    }
    m_iButtonCount = clSet.iButtonCount;
    setMinimumSize(clGetMinTrackSize());
}

QString CPellmoorExceptionDlg::cStrGetExceptionText(const CException& clException)
{
    const QString clStrText = clException.cStrGetErrorMessage();
    return clStrText.isEmpty() ? QStringLiteral("(Keine Fehlerbeschreibung)") : clStrText;
}

void CPellmoorExceptionDlg::vShowDetails()
{
    // A framework exception has no cause to follow: the walk ends with it.
    const auto fnNext = [](const CException* pcl) -> const CException* {
        return fIsFamilyException(pcl) ? static_cast<const CPellmoorException*>(pcl)->pclGetCause() : nullptr;
    };
    if (!m_fDetailsShown) {
        m_fDetailsShown = true;
        m_clStrText = cStrGetExceptionText(*m_pclCurrent) + QStringLiteral("\r\n\r\n");
        m_pclCurrent = fnNext(m_pclCurrent);
        m_pclButtonDetails->setEnabled(m_pclCurrent != nullptr);
    } else {
        QString clStrIndent = QStringLiteral("  ");
        while (m_pclCurrent) {
            QString clStrMember = cStrGetExceptionText(*m_pclCurrent);
            clStrMember.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + clStrIndent);
            m_clStrText += clStrIndent + clStrMember + QStringLiteral("\r\n\r\n");
            clStrIndent += QStringLiteral("  ");
            m_pclCurrent = fnNext(m_pclCurrent);
        }
        m_pclButtonDetails->setEnabled(false);
    }
    m_pclTextEdit->setPlainText(cStrExceptionDlgShown(m_clStrText));
    vFitWindow();
    vUpdateScrollBars();
}

QSize CPellmoorExceptionDlg::clGetMinTrackSize() const
{
    int iWidth = m_iButtonCount * s_iButtonStep + 12;
    if (!m_pclIconStatic->isHidden())
        iWidth += m_pclIconStatic->width() + 6;
    // The window manager cuts a title that does not fit.
    return {qMax(iWidth, iTitleBarWidth(windowTitle())), s_iExceptionDlgMinHeight};
}

int CPellmoorExceptionDlg::iGetLimitWidth() const
{
    const QRect clScreen = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    return qMax(clScreen.width() * 80 / 100, width());
}

QSize CPellmoorExceptionDlg::clGetRequiredSize() const
{
    return clGetRequiredSize(iGetLimitWidth());
}

QSize CPellmoorExceptionDlg::clGetRequiredSize(int iDialogWidth) const
{
    int iExtraWidth = 24;
    if (!m_pclIconStatic->isHidden())
        iExtraWidth += m_pclIconStatic->width() + 6;
    const QFontMetrics clMetrics(m_clTextFont);
    const QString clStrShown = cStrExceptionDlgShown(m_clStrText);
    QRect clText = clMetrics.boundingRect(QRect(), Qt::TextExpandTabs, clStrShown);
    // A line wider than the dialog may grow wraps, as the text field wraps it, instead of running off to the right.
    const int iWidest = qMax(1, iDialogWidth - iExtraWidth);
    if (clText.width() > iWidest) {
        clText = clMetrics.boundingRect(QRect(0, 0, iWidest, 0), Qt::TextExpandTabs | Qt::TextWordWrap, clStrShown);
        clText.setWidth(qMin(clText.width(), iWidest));
    }
    return clGetMinTrackSize().expandedTo(QSize(clText.width() + iExtraWidth, clText.height() + 53));
}

void CPellmoorExceptionDlg::vFitWindow()
{
    const QRect clScreen = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    const QRect clWindow = geometry();
    const int iLimitWidth = iGetLimitWidth();
    const int iLimitHeight = qMax(clScreen.height() * 80 / 100, clWindow.height());
    const int iScrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize clSize = clGetRequiredSize();
    if (clSize.height() > iLimitHeight) {
        clSize.setHeight(iLimitHeight);
        clSize.setWidth(qMin(clSize.width() + iScrollBar, iLimitWidth));
    }
    // Grow or shrink by half the difference on each side: the centre stays,
    // unless that would put a part of the dialog, frame and all, off the
    // screen: then it moves in as far as needed.
    QRect clFitted(clWindow.x() - (clSize.width() - clWindow.width()) / 2,
                   clWindow.y() - (clSize.height() - clWindow.height()) / 2, clSize.width(), clSize.height());
    const QRect clRoom = screen() ? screen()->availableGeometry() : clScreen;
    const QRect clOuter = frameGeometry();
    const QMargins clFrame = isVisible() ? QMargins(clWindow.left() - clOuter.left(), clWindow.top() - clOuter.top(),
                                                    clOuter.right() - clWindow.right(), clOuter.bottom() - clWindow.bottom())
                                         : QMargins();
    const QRect clInside = clRoom - clFrame;
    clFitted.moveLeft(qMax(clInside.left(), qMin(clFitted.left(), clInside.right() + 1 - clFitted.width())));
    clFitted.moveTop(qMax(clInside.top(), qMin(clFitted.top(), clInside.bottom() + 1 - clFitted.height())));
    setGeometry(clFitted);
}

void CPellmoorExceptionDlg::vLayoutControls()
{
    const int iWidth = width();
    const int iHeight = height();
    int iLeft = iWidth - s_iButtonStep;
    for (QPushButton* pclButton : {m_pclButton4, m_pclButton2, m_pclButton1, m_pclButtonDetails}) {
        if (pclButton->isHidden())
            continue;
        pclButton->setGeometry(iLeft, iHeight - 29, s_iButtonWidth, s_iButtonHeight);
        iLeft -= s_iButtonStep;
    }
    const int iTextLeft = m_pclIconStatic->isHidden() ? 6 : m_pclIconStatic->width() + 12;
    m_pclTextEdit->setGeometry(QRect(QPoint(iTextLeft, 6), QPoint(iWidth - 6 - 1, iHeight - 35 - 1)));
}

void CPellmoorExceptionDlg::vUpdateScrollBars()
{
    // Lines wrap at the field's width: only the height can need scrolling.
    const bool fVertical = clGetRequiredSize(width()).height() > height() + 4;
    m_pclTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pclTextEdit->setVerticalScrollBarPolicy(fVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_pclTextEdit->setFrameShape(fVertical ? QFrame::StyledPanel : QFrame::NoFrame);
}

void CPellmoorExceptionDlg::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    vLayoutControls();
    vUpdateScrollBars();
}

void CPellmoorExceptionDlg::changeEvent(QEvent* pclEvent)
{
    QDialog::changeEvent(pclEvent);
    // The buttons are made before the first title is set.
    if (pclEvent->type() != QEvent::WindowTitleChange || !m_pclButtonDetails)
        return;
    setMinimumSize(clGetMinTrackSize());
    vFitWindow();
}

void CPellmoorExceptionDlg::reject()
{
    done(2);
}

int CPellmoorExceptionDlg::DoModal()
{
    switch (const int iResult = exec()) {
    case 1: return m_iResult1;
    case 2: return m_iResult2;
    case 4: return m_iResult4;
    default: return iResult;
    }
}

CKestrumExceptionDlg::CKestrumExceptionDlg(const CException& clException, unsigned uiType, QWidget* pclParent)
    : CPellmoorExceptionDlg(clException, uiType, pclParent)
{
    setObjectName(QStringLiteral("KestrumExceptionDlg"));
    setWindowTitle(QStringLiteral("BORVANE Telluvo! - Meldung"));
}
