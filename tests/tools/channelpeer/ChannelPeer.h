// The messages the channel test peer understands (shared with the tests).
#pragma once

#include <QtGlobal>

namespace ChannelPeer {
// Answers lParam * 2 and "echo:" followed by the bytes.
inline constexpr quint32 s_uiEcho = 1001;
// Sends s_uiCallBack with the same lParam to the handle in wParam and answers
// that answer + 1000 (1000 alone when the send failed).
inline constexpr quint32 s_uiAskBack = 1002;
inline constexpr quint32 s_uiCallBack = 1003;
// Stops answering: blocks without an event loop.
inline constexpr quint32 s_uiHang = 1004;
// Ends the process at once without an answer.
inline constexpr quint32 s_uiDie = 1005;
// Posted: remembered in arrival order.
inline constexpr quint32 s_uiRemember = 1006;
// Answers the number of remembered posts and their lParams joined by ",".
inline constexpr quint32 s_uiRecall = 1007;
// Posts s_uiPostedBack to the handle in wParam, then sends s_uiCallBack to
// it, and answers that answer.
inline constexpr quint32 s_uiPostThenAskBack = 1009;
inline constexpr quint32 s_uiPostedBack = 1010;
// WM_COPYDATA is answered with dwData + the byte count and the bytes in upper case.
} // namespace ChannelPeer
