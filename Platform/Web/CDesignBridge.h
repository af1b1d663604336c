// The host's end of the editor's WebChannel bridge: keeps the editing state
// the page pushes after every change, so that status queries and the
// modified flag answer at once, without a round trip into the page.
#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

class CDesignBridge : public QObject {
    Q_OBJECT
public:
    explicit CDesignBridge(QObject* pclParent);

    int iQueryStatus(int iCommand) const { return m_clHashFlags.value(iCommand, 0); }
    QVariant clGetValue(int iCommand) const { return m_clHashValues.value(iCommand); }
    bool fIsModified() const { return m_fModified; }
    // The class of the selected element and of the range's parent element
    // (1 image, 2 table, 3 action label, 0 other or none) and whether they exist.
    int iSelectedClass() const { return m_iSelectedClass; }
    int iParentClass() const { return m_iParentClass; }
    bool fHasSelected() const { return m_fHasSelected; }
    bool fHasParent() const { return m_fHasParent; }
    // The number of the last command the page has carried out.
    int iDoneSerial() const { return m_iDoneSerial; }
    // Forgets the page's state (a new page is loading); pushes are taken
    // again from the new page's first on.
    void vReset();

public slots:
    void vPushState(const QVariantMap& clMapState);

signals:
    // The page's first push: from now on it carries out commands.
    void vPageReady();
    void vStateChanged();

private:
    QHash<int, int> m_clHashFlags;
    QHash<int, QVariant> m_clHashValues;
    bool m_fModified = false;
    int m_iSelectedClass = 0;
    int m_iParentClass = 0;
    bool m_fHasSelected = false;
    bool m_fHasParent = false;
    int m_iDoneSerial = 0;
    // Set while a new page loads, until its first push.
    bool m_fAwaitingFirst = false;
};
