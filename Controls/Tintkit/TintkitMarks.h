// Properties a dialog sets on itself or a control before it is put into the scheme,
// where Qt has no style bit of its own for what the scheme distinguishes.
#pragma once

namespace Tintkit {

// A marked control (bool): marked statics, tab controls, bitmap buttons and
// tree views take the marked colours, a marked edit field state 10, and a
// marked form is filled like the marked area.
inline constexpr char pszMarkedProperty[] = "tintkitMarked";
// A tab bar or tab widget drawn as a row of buttons (bool).
inline constexpr char pszButtonLookProperty[] = "tintkitButtonLook";
// A report list that shows its selection also without the focus (bool).
inline constexpr char pszShowSelAlwaysProperty[] = "tintkitShowSelAlways";
// A list box whose items the scheme draws (bool), as an owner-drawn list box:
// the selection fill, the text centred on a box of the list's background and
// a red frame round the focused item. Other list views keep their own items.
inline constexpr char pszOwnerDrawnListBoxProperty[] = "tintkitOwnerDrawnListBox";
// A window or control that keeps a look of its own (bool): dialogs that stand
// for the platform's own, and controls that draw in colours of their own. The
// scheme leaves it and everything in it alone.
inline constexpr char pszOwnLookProperty[] = "tintkitOwnLook";
// A picture tool button that is its dialog's default button (bool): drawn,
// as a default push button is, with a second frame one pixel inside.
inline constexpr char pszDefaultButtonProperty[] = "tintkitDefaultButton";

} // namespace Tintkit
