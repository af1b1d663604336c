// The port request record: what the application asks the preview server for
// when it wants a port (root folders, routing, listing options, the speed
// limit, the port). It travels as one block of exactly 6344 bytes in the data
// of WM_COPYDATA 1034; both sides write and read it field by field at fixed
// offsets, integers 32-bit little-endian, texts Windows-1252.
#pragma once

#include "Portwarden/WebServer/CFixString.h"
#include "Portwarden/WebServer/CFixStringArray.h"

#include <QByteArray>
#include <QtGlobal>

class CPortParameterInterface {
public:
    static constexpr int s_iRecordSize = 6344;

    // Offsets of the fields in the block.
    enum EOffset : int {
        eOffObjectHeader = 0x0000,
        eOffRootDirectorys = 0x0004,
        eOffRoutingFilter = 0x0A38,
        eOffName = 0x146C,
        eOffIconFolder = 0x1578,
        eOffRoutingServer = 0x1684,
        eOffRoutingUrl = 0x1790,
        eOffAppletRootIndex = 0x189C,
        eOffPortId = 0x18A0,
        eOffFolderListing = 0x18A4,
        eOffListingIcons = 0x18A8,
        eOffIconsViaPort = 0x18AC,
        eOffBytesPerSecond = 0x18B0,
        eOffReserved = 0x18B4,
        eOffRouting = 0x18B8,
        eOffRoutingPort = 0x18BC,
        eOffRoutingTimeout = 0x18C0,
        eOffRequester = 0x18C4,
    };

    // Empty lists and texts, applet root index -1, folder listing on, listing
    // icons off, no speed limit, no routing, routing time-out 30 seconds; the
    // fields the request fills later start at 0.
    CPortParameterInterface() = default;

    // The 6344-byte block.
    QByteArray baToBytes() const;
    // Reads a block; false (and the record unchanged) when it is not 6344 bytes.
    bool fFromBytes(const QByteArray& baBlock);

    CFixStringArray m_clStrAryRootDirectorys;  // entry 0 is the port's base folder
    CFixStringArray m_clStrAryRoutingFilter;   // names forwarded to the routing server
    CFixString m_clStrName;                    // port name: SERVER_NAME, listing heading, error texts
    CFixString m_clStrIconFolder;              // empty: the server's own icons
    CFixString m_clStrRoutingServer;
    CFixString m_clStrRoutingUrl;
    qint32 m_iAppletRootIndex = -1;            // -1: no CODEBASE rewriting
    quint32 m_uiPortId = 0;                    // wanted port; 0 = any
    qint32 m_fFolderListing = 1;
    qint32 m_fListingIcons = 0;
    qint32 m_fIconsViaPort = 0;
    quint32 m_dwBytesPerSecond = 0;            // 0 = no limit
    quint32 m_uiReserved = 0;                  // must stay 0 on the wire
    quint8 m_bRouting = 0;
    quint32 m_uiRoutingPort = 0;
    qint32 m_iRoutingTimeout = 30;             // seconds
    quint32 m_hwndRequester = 0;               // the server puts the sender's handle here

private:
    template <typename Record, typename Fn>
    static void vVisitFields(Record& clRecord, Fn fn);
};
