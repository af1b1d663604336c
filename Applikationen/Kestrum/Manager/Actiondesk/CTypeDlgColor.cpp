#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgColor.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CKestrumException.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The default colour in a black one-pixel frame; the tab's background while there is none.
class CColorSwatch : public QWidget {
public:
    CColorSwatch(QWidget* pclParent, const CHexEdit* pclColor) : QWidget(pclParent), m_pclColor(pclColor)
    {
        setObjectName(QStringLiteral("1048"));
        setMinimumSize(40, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter clPainter(this);
        const QString clStrColor = m_pclColor->text();
        if (clStrColor.isEmpty()) {
            clPainter.fillRect(rect(), Tintkit::clBkColor(1));
            return;
        }
        clPainter.fillRect(rect(), Qt::black);
        clPainter.fillRect(rect().adjusted(1, 1, -1, -1), QColor::fromRgb(QRgb(clStrColor.toUInt(nullptr, 16) & 0xFFFFFFu)));
    }

private:
    const CHexEdit* m_pclColor;
};

} // namespace

CTypeDlgColor::CTypeDlgColor(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 3, QStringLiteral("Color-TypeWindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclColor = new CHexEdit(this);
    m_pclColor->setMaxLength(6);
    m_pclSwatch = new CColorSwatch(this, m_pclColor);
    m_pclChoose = new QPushButton(QStringLiteral("&..."), this);
    m_pclChoose->setObjectName(QStringLiteral("1050"));
    vAddLabelledEdit(pclLayout, m_pclColor, "1253", QStringLiteral("Default-&Farbe :"), 0);
    pclLayout->addWidget(m_pclSwatch, 0, 2);
    pclLayout->addWidget(m_pclChoose, 0, 3);
    pclLayout->setRowStretch(1, 1);
    pclLayout->setColumnStretch(4, 1);
    connect(m_pclColor, &QLineEdit::textChanged, m_pclSwatch, qOverload<>(&QWidget::update));
    connect(m_pclChoose, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnChoose(); }); });
}

QString CTypeDlgColor::cStrColorText() const
{
    const QString clStrColor = m_pclColor->text();
    return clStrColor.isEmpty() ? clStrColor : QStringLiteral("%1").arg(clStrColor.toUInt(nullptr, 16), 6, 16, QLatin1Char('0')).toUpper();
}

void CTypeDlgColor::vOnChoose()
{
    QString clStrColor = u'#' + m_pclColor->text();
    if (!CDB::bChooseColor(clStrColor, QStringLiteral("Farbauswahl")))
        return;
    try {
        m_pclColor->setText(clStrColor.mid(1).toUpper());
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Ändern VoreinstellungsFarbe"), e);
    }
}

void CTypeDlgColor::vSetTypeDefaults(CDBCodingParameter*)
{
    m_pclColor->setText(QStringLiteral("3366ff"));
}

void CTypeDlgColor::vReadParameter(CDBCodingParameter* pclRow)
{
    // A stored "#RRGGBB" keeps its digits rather than turning black on the next write.
    QString clStrColor = pclRow->m_clStrDefaultValue;
    if (clStrColor.startsWith(u'#'))
        clStrColor.remove(0, 1);
    m_pclColor->setText(clStrColor.isEmpty() ? clStrColor : clStrColor.rightJustified(6, u'0'));
}

bool CTypeDlgColor::fWriteParameter(CDBCodingParameter* pclRow)
{
    const QString clStrColor = cStrColorText();
    if (!m_fTypeChanged && clStrColor == pclRow->m_clStrDefaultValue)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = cStrStored(clStrColor);
    pclRow->m_clStrProperties.clear();
    pclRow->Update();
    return true;
}

void CTypeDlgColor::vSetReadOnly(bool fReadOnly)
{
    // The edit too: nothing of a read-only action is changed.
    vEnable({m_pclColor, m_pclChoose}, !fReadOnly);
}
