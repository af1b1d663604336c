// The editor's bridge script (see the header).
#include "Platform/Web/DesignBridgeScript.h"

namespace DesignBridgeScript {

QString clStrParseFirstSource()
{
    return QStringLiteral(R"JS(
(function () {
'use strict';
const hidden = new CSSStyleSheet();
hidden.replaceSync(':root { display: none !important; }');
document.adoptedStyleSheets = document.adoptedStyleSheets.concat([hidden]);
document.addEventListener('DOMContentLoaded', function () {
    // Before the page has styles: switched on later, design mode would have
    // every element's style computed and laid out once more.
    document.designMode = 'on';
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter(sheet => sheet !== hidden);
}, { once: true });
})();
)JS");
}

QString clStrSource()
{
    return QStringLiteral(R"JS(
(function () {
'use strict';
// Commands the engine carries out itself, by the editor's numbers.
const engineCommands = {
    28: 'bold', 30: 'copy', 31: 'cut', 32: 'delete', 36: 'fontName', 37: 'fontSize',
    38: 'foreColor', 42: 'indent', 43: 'italic', 44: 'justifyCenter', 45: 'justifyLeft',
    46: 'justifyRight', 47: 'insertOrderedList', 48: 'outdent', 50: 'paste', 52: 'redo',
    53: 'removeFormat', 54: 'selectAll', 57: 'underline', 58: 'undo', 60: 'insertUnorderedList'
};
// Commands the editor sends once or as options, accepted without an effect of their own.
const acceptedCommands = [13, 23, 24, 25, 33];
let bridge = null;
let modified = false;
// The page as the engine showed it, taken just before the first change since
// the load or the last save: a save compares it with the page now and writes
// only what differs. A change it came too late for leaves it lost.
let shown = null;
let shownLost = false;
function keepShown() {
    if (shown === null && !modified) shown = document.documentElement.cloneNode(true);
}
let pushPending = false;
// The number of the host's last command this page has carried out.
let lastSerial = 0;
const optionSheet = new CSSStyleSheet();
const options = { 55: false, 56: false };

function currentCell() {
    const sel = document.getSelection();
    let node = sel && sel.rangeCount ? sel.getRangeAt(0).startContainer : null;
    while (node && node.nodeType !== 1) node = node.parentNode;
    return node ? node.closest('td,th') : null;
}
function cellIndex(cell) { return Array.prototype.indexOf.call(cell.parentNode.cells, cell); }
function rowsOf(cell) { return Array.from(cell.closest('table').rows); }

// The table commands the engine lacks, on the cell holding the caret.
const tableCommands = {
    14: cell => { const row = cell.parentNode; const copy = row.cloneNode(true);
                  Array.from(copy.cells).forEach(c => { c.innerHTML = '&nbsp;'; });
                  row.after(copy); },
    15: cell => { const i = cellIndex(cell);
                  rowsOf(cell).forEach(r => { if (r.cells[i]) r.insertCell(i + 1).innerHTML = '&nbsp;'; }); },
    16: cell => cell.parentNode.remove(),
    17: cell => { const i = cellIndex(cell);
                  rowsOf(cell).forEach(r => { if (r.cells[i]) r.deleteCell(i); }); },
    18: cell => { const next = cell.nextElementSibling; if (!next) return;
                  cell.colSpan = cell.colSpan + next.colSpan; cell.innerHTML += next.innerHTML; next.remove(); },
    19: cell => { if (cell.colSpan < 2) return; cell.colSpan = cell.colSpan - 1;
                  cell.after(Object.assign(document.createElement(cell.tagName), { innerHTML: '&nbsp;' })); },
    20: cell => { cell.after(Object.assign(document.createElement(cell.tagName), { innerHTML: '&nbsp;' })); },
    21: cell => cell.remove()
};

// The element the editor calls selected: an image, table or button the user clicked
// (the engine has no control selection of its own, so a click selects the
// whole element), else the element holding the start of the selection.
function controlSelection() {
    const sel = document.getSelection();
    if (!sel || !sel.rangeCount) return null;
    const r = sel.getRangeAt(0);
    if (r.startContainer !== r.endContainer || r.endOffset - r.startOffset !== 1) return null;
    const node = r.startContainer.childNodes[r.startOffset];
    return node && node.nodeType === 1 && /^(IMG|TABLE|INPUT)$/.test(node.tagName) ? node : null;
}
function elementOf(node) {
    while (node && node.nodeType !== 1) node = node.parentNode;
    return node;
}
function selectedElement() {
    const control = controlSelection();
    if (control) return control;
    const sel = document.getSelection();
    return sel && sel.rangeCount ? elementOf(sel.getRangeAt(0).startContainer) : null;
}
function rangeParent() {
    const sel = document.getSelection();
    return sel && sel.rangeCount ? elementOf(sel.getRangeAt(0).commonAncestorContainer) : null;
}
function classify(el) {
    if (!el) return 0;
    const tag = el.tagName.toLowerCase();
    if (tag === 'img') return 1;
    if (tag === 'table') return 2;
    if (tag === 'input' && String(el.getAttribute('id') || '').includes('ATV_')) return 3;
    return 0;
}
function target(which) {
    if (which === 'body') return document.body;
    if (which === 'parent') return rangeParent();
    return selectedElement();
}
function readAttributes(which, names) {
    const el = target(which);
    const out = {};
    names.forEach(n => { out[n] = el ? el.getAttribute(n) || '' : ''; });
    return out;
}
function writeAttributes(which, values) {
    const el = target(which);
    if (!el) return;
    Object.keys(values).forEach(n => {
        const v = String(values[n]);
        if (v === '') el.removeAttribute(n);
        else el.setAttribute(n, v);
    });
}
// The engine's paste rewrites a style attribute it cannot parse (an action
// label's "{color:...}") into its own form or drops it: the style texts travel
// in an attribute of their own and are put back as written.
const keptStyle = 'data-borvane-style';
function pasteHtml(html) {
    const holder = document.createElement('template');
    holder.innerHTML = html;
    const styled = holder.content.querySelectorAll('[style]');
    styled.forEach(el => { el.setAttribute(keptStyle, el.getAttribute('style')); el.removeAttribute('style'); });
    document.execCommand('insertHTML', false, styled.length ? holder.innerHTML : html);
    document.querySelectorAll('[' + keptStyle + ']').forEach(el => {
        el.setAttribute('style', el.getAttribute(keptStyle));
        el.removeAttribute(keptStyle);
    });
}
// 'inner' of the range's parent element, or 'outer' of the selected element.
function elementHtml(part) {
    const el = part === 'inner' ? rangeParent() : selectedElement();
    return el ? (part === 'inner' ? el.innerHTML : el.outerHTML) : null;
}
function setElementHtml(part, html) {
    const el = part === 'inner' ? rangeParent() : selectedElement();
    if (!el) return;
    if (part === 'inner') el.innerHTML = html; else el.outerHTML = html;
}
// Cut and paste move elements whole. A cut of a selection that covers whole
// paragraphs, list items, table rows or a clicked image takes those elements
// as they are and removes them with the containers they leave empty; a
// paste of whole blocks puts them beside the block at the caret. The engine's
// own cut leaves an empty paragraph, and its paste splits the containers
// around the caret and wraps the blocks in copies of the ones they came from.
const wholeTags = /^(P|LI|TR|IMG|H[1-6]|PRE|BLOCKQUOTE|TABLE|UL|OL|DL|DT|DD|HR|FIGURE)$/;
const blockTags = /^(P|H[1-6]|PRE|BLOCKQUOTE|TABLE|UL|OL|DL|HR|FIGURE|ADDRESS)$/;
const emptiedTags = /^(P|LI|H[1-6]|PRE|BLOCKQUOTE|UL|OL|DL|TBODY|THEAD|TFOOT|TABLE|FIGURE)$/;
const contentTags = /^(IMG|INPUT|HR|IFRAME|OBJECT|EMBED|SELECT|TEXTAREA|BUTTON|VIDEO|AUDIO|CANVAS|SVG)$/;
const hasText = text => /[^\s\u00a0]/.test(text);
// The visible content in or below a node: texts that are not blank, images and controls.
function contentLeaves(root) {
    const out = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = root; node; node = walker.nextNode()) {
        if (node.nodeType === 3 ? hasText(node.data) : contentTags.test(node.tagName)) out.push(node);
    }
    return out;
}
// Whether a leaf's content lies in the range (a text's part in it is not blank).
function leafInRange(range, leaf) {
    if (!range.intersectsNode(leaf)) return false;
    if (leaf.nodeType !== 3) {
        const parent = leaf.parentNode, index = Array.prototype.indexOf.call(parent.childNodes, leaf);
        return range.isPointInRange(parent, index) && range.isPointInRange(parent, index + 1);
    }
    const start = leaf === range.startContainer ? range.startOffset : 0;
    const end = leaf === range.endContainer ? range.endOffset : leaf.length;
    return hasText(leaf.data.slice(start, end));
}
function covers(range, el) {
    const leaves = contentLeaves(el);
    if (!leaves.length) return range.isPointInRange(el, 0) && range.isPointInRange(el, el.childNodes.length);
    return leaves.every(leaf => leafInRange(range, leaf));
}
// The whole elements below an element that the range covers, outermost first.
function takeWhole(parent, range, taken) {
    for (const el of parent.children) {
        if (!range.intersectsNode(el)) continue;
        if (wholeTags.test(el.tagName) && el.tagName !== 'IMG' && contentLeaves(el).length && covers(range, el)) taken.push(el);
        else takeWhole(el, range, taken);
    }
}
// The whole elements a selection takes, or null when it takes part of one.
function wholeElements(range) {
    const control = controlSelection();
    if (control && control.tagName === 'IMG') return [control];
    if (range.collapsed) return null;
    const root = elementOf(range.commonAncestorContainer);
    // A selection inside one element that covers all of it takes that element
    // and the whole elements around it it also covers.
    let outer = null;
    for (let el = root; el && el !== document.body && wholeTags.test(el.tagName) && el.tagName !== 'IMG' && covers(range, el); el = el.parentElement)
        outer = el;
    if (outer) return [outer];
    const taken = [];
    takeWhole(root, range, taken);
    if (!taken.length) return null;
    return contentLeaves(root).every(leaf => !leafInRange(range, leaf) || taken.some(el => el.contains(leaf))) ? taken : null;
}
const isBlankText = node => node && node.nodeType === 3 && !/\S/.test(node.data);
// Removes an element with the line break before it (after it when it starts
// its line), so no blank line stays.
function removeWithItsLine(el) {
    if (isBlankText(el.previousSibling) && (isBlankText(el.nextSibling) || !el.nextSibling)) el.previousSibling.remove();
    else if (!isBlankText(el.previousSibling) && isBlankText(el.nextSibling)) el.nextSibling.remove();
    el.remove();
}
function removeWhole(elements) {
    let next = null;
    elements.forEach(el => {
        let parent = el.parentElement;
        next = el.nextElementSibling || parent;
        removeWithItsLine(el);
        while (parent && parent !== document.body && emptiedTags.test(parent.tagName) && !contentLeaves(parent).length) {
            const up = parent.parentElement;
            next = parent.nextElementSibling || up;
            removeWithItsLine(parent);
            parent = up;
        }
    });
    if (next && next.isConnected) {
        const r = document.createRange();
        r.selectNodeContents(next);
        r.collapse(true);
        getSelection().removeAllRanges();
        getSelection().addRange(r);
    }
}
// A copy stays the engine's: it changes nothing, and its addresses are the
// ones the editor's save turns back into resource links.
function onCut(e) {
    const sel = document.getSelection();
    const elements = sel && sel.rangeCount ? wholeElements(sel.getRangeAt(0)) : null;
    if (!elements) return;
    keepShown();
    e.clipboardData.setData('text/html', elements.map(el => el.outerHTML).join('\n'));
    e.clipboardData.setData('text/plain', elements.map(el => el.innerText).join('\n'));
    e.preventDefault();
    removeWhole(elements);
}
// The node beside which pasted blocks go: for list items the item at the
// caret, for rows its row, else its block or, directly in a container (the
// body, a cell, a division), the container's child at the caret.
const containerTags = /^(BODY|LI|TD|TH|DIV|MAIN|SECTION|ARTICLE|ASIDE|HEADER|FOOTER|NAV|FORM|CENTER|DD)$/;
function pasteAnchor(kind, range) {
    if (kind !== 'BLOCK') return elementOf(range.startContainer).closest(kind.toLowerCase());
    let child = range.startContainer;
    if (child.nodeType === 1 && containerTags.test(child.tagName))
        return child.childNodes[range.startOffset] || child.lastChild;
    for (let el = elementOf(child); el; child = el, el = el.parentElement) {
        if (blockTags.test(el.tagName)) return el;
        if (containerTags.test(el.tagName)) return child === el ? null : child;
    }
    return null;
}
// Whether any content of the node lies before the caret.
function contentBefore(node, range) {
    return contentLeaves(node).some(leaf => leaf.nodeType === 3
        ? range.comparePoint(leaf, leaf.data.search(/[^\s\u00a0]/)) < 0
        : range.comparePoint(leaf.parentNode, Array.prototype.indexOf.call(leaf.parentNode.childNodes, leaf)) < 0);
}
// The line break and indentation that put a node on its line: the blank
// text before it. The first of its siblings has none and takes the one
// between it and the next; a table body the parser implied starts right at
// its first row, so a lone row's line break stands before the body.
function lineBefore(node) {
    if (isBlankText(node.previousSibling)) return node.previousSibling.data;
    const after = node.nextSibling;
    if (isBlankText(after) && after.data.includes('\n') && after.nextSibling) return after.data;
    let first = node;
    while (!first.previousSibling && first.parentNode && /^(TBODY|THEAD|TFOOT)$/.test(first.parentNode.tagName)) first = first.parentNode;
    return first !== node && isBlankText(first.previousSibling) ? first.previousSibling.data : '';
}
function onPaste(e) {
    const html = e.clipboardData.getData('text/html');
    const text = e.clipboardData.getData('text/plain');
    if (!html && text) {
        // Plain text goes in as typed text: the engine's paste would restyle
        // the elements around it to match.
        e.preventDefault();
        keepShown();
        document.execCommand('insertText', false, text);
        return;
    }
    if (!html) return;
    const holder = document.createElement('template');
    holder.innerHTML = html;
    const nodes = Array.from(holder.content.childNodes)
        .filter(n => !isBlankText(n) && n.nodeType !== 8 && !(n.nodeType === 1 && n.tagName === 'META'));
    if (!nodes.length || !nodes.every(n => n.nodeType === 1 && wholeTags.test(n.tagName) && n.tagName !== 'IMG')) return;
    const kind = /^(LI|TR)$/.test(nodes[0].tagName) ? nodes[0].tagName : 'BLOCK';
    if (!nodes.every(n => kind === 'BLOCK' ? !/^(LI|TR|DT|DD)$/.test(n.tagName) : n.tagName === kind)) return;
    const sel = document.getSelection();
    if (!sel || !sel.rangeCount) return;
    const anchor = pasteAnchor(kind, sel.getRangeAt(0));
    if (!anchor || !anchor.parentNode) return;
    e.preventDefault();
    keepShown();
    if (!sel.isCollapsed) sel.deleteFromDocument();
    const atStart = !contentBefore(anchor, sel.getRangeAt(0));
    const empty = anchor.nodeType === 1 && !contentLeaves(anchor).length;
    // The blocks go in on lines of their own, indented as the one beside them;
    // the host writes the line ends as the page has them.
    const line = lineBefore(anchor);
    const fragment = document.createDocumentFragment();
    nodes.forEach((node, i) => {
        if (line && (i > 0 || !atStart)) fragment.append(line);
        fragment.append(node);
    });
    if (line && atStart) fragment.append(line);
    anchor.parentNode.insertBefore(fragment, atStart ? anchor : anchor.nextSibling);
    // An empty paragraph the caret stood in gives way to what was pasted.
    if (empty && anchor.nodeType === 1) removeWithItsLine(anchor);
    const r = document.createRange();
    r.selectNodeContents(nodes[nodes.length - 1]);
    r.collapse(false);
    sel.removeAllRanges();
    sel.addRange(r);
}
document.addEventListener('cut', onCut, true);
document.addEventListener('paste', onPaste, true);
document.addEventListener('click', function (e) {
    const el = e.target;
    if (el && el.nodeType === 1 && /^(IMG|TABLE|INPUT)$/.test(el.tagName)) {
        const r = document.createRange();
        r.selectNode(el);
        const sel = document.getSelection();
        sel.removeAllRanges();
        sel.addRange(r);
    }
}, true);

function applyOptions() {
    let css = '';
    if (options[55]) css += 'table, td, th, div, form { outline: 1px dotted #808080; }\n';
    if (options[56]) css += 'a[name]:empty::before { content: "\u2693"; color: #808080; }\n';
    optionSheet.replaceSync(css);
}

function colourValue(text) {
    const m = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(text || '');
    return m ? (Number(m[1]) + Number(m[2]) * 256 + Number(m[3]) * 65536) : text;
}
function colourText(value) {
    if (typeof value !== 'number') return value;
    const hex = n => ('0' + ((value >> n) & 255).toString(16)).slice(-2);
    return '#' + hex(0) + hex(8) + hex(16);
}

// Whether the engine supports a command does not change with the page, and
// only these commands have a latched state: each push asks no more than that.
const supportedCommands = new Set(Object.keys(engineCommands).map(Number).filter(id => {
    try { return document.queryCommandSupported(engineCommands[id]); } catch (e) { return false; }
}));
const latchingCommands = [28, 43, 44, 45, 46, 47, 57, 60];
// Every command with a status; the others answer 0 without being pushed.
const reportedCommands = Object.keys(engineCommands).concat(Object.keys(tableCommands)).map(Number)
    .concat(acceptedCommands, [34, 40, 51, 55, 56]);

function status(id) {
    // Find and print are the host's; delete also takes a clicked image or table.
    if (id === 34 || id === 51 || (id === 32 && controlSelection())) return 3;
    // The page may not read the clipboard, so the engine never calls its
    // paste enabled; the host's paste reaches the engine wherever a caret stands.
    if (id === 50) { const sel = document.getSelection(); return sel && sel.rangeCount ? 3 : 1; }
    if (engineCommands[id]) {
        if (!supportedCommands.has(id)) return 0;
        const name = engineCommands[id];
        try {
            return 1 | (document.queryCommandEnabled(name) ? 2 : 0)
                     | (latchingCommands.includes(id) && document.queryCommandState(name) ? 4 : 0);
        } catch (e) { return 0; }
    }
    if (tableCommands[id]) return currentCell() ? 3 : 1;
    if (id === 40) { const sel = document.getSelection(); return sel && !sel.isCollapsed ? 3 : 1; }
    if (id === 55 || id === 56) return 3 | (options[id] ? 4 : 0);
    if (acceptedCommands.includes(id)) return 3;
    return 0;
}

function state() {
    const flags = {};
    reportedCommands.forEach(id => { flags[id] = status(id); });
    let size = parseInt(document.queryCommandValue('fontSize'), 10);
    return {
        modified: modified,
        selectedClass: classify(selectedElement()),
        parentClass: classify(rangeParent()),
        hasSelected: !!selectedElement(),
        hasParent: !!rangeParent(),
        serial: lastSerial,
        flags: flags,
        values: {
            36: document.queryCommandValue('fontName').replace(/^["']|["']$/g, ''),
            37: isNaN(size) ? 3 : size,
            38: colourValue(document.queryCommandValue('foreColor'))
        }
    };
}

// The first push of a page tells the host that the page takes commands now.
function push(first) {
    pushPending = false;
    if (!bridge) return;
    const current = state();
    current.first = first === true;
    bridge.vPushState(current);
}
function schedulePush() {
    if (pushPending) return;
    pushPending = true;
    Promise.resolve().then(push);
}

// The commands that change the page; the editor sends the others (options,
// copy, select all) on every load and would have the page noted for nothing.
const changingCommands = id => id !== 30 && id !== 54 && !!(engineCommands[id] || tableCommands[id] || id === 40);
function exec(id, arg, serial) {
    lastSerial = serial;
    if (changingCommands(id)) keepShown();
    if (id === 32 && controlSelection()) {
        controlSelection().remove();
    } else if (engineCommands[id]) {
        const value = id === 38 ? colourText(arg) : (arg === null || arg === undefined ? null : String(arg));
        document.execCommand(engineCommands[id], false, value);
    } else if (tableCommands[id]) {
        const cell = currentCell();
        if (cell) tableCommands[id](cell);
    } else if (id === 40) {
        if (arg) document.execCommand('createLink', false, String(arg));
    } else if (id === 55 || id === 56) {
        options[id] = !!arg;
        applyOptions();
    }
    schedulePush();
}

function doctypeHtml() {
    const dt = document.doctype;
    let head = '';
    if (dt) {
        head = '<!DOCTYPE ' + dt.name;
        if (dt.publicId) head += ' PUBLIC "' + dt.publicId + '"';
        if (dt.systemId) head += (dt.publicId ? '' : ' SYSTEM') + ' "' + dt.systemId + '"';
        head += '>\r\n';
    }
    return head;
}
function documentHtml() { return doctypeHtml() + document.documentElement.outerHTML; }
// A whole page ('document') or its body's inside ('body'), now and as shown.
function texts(part) {
    const of = root => part === 'body' ? root.querySelector('body').innerHTML : doctypeHtml() + root.outerHTML;
    return { now: of(document.documentElement), shown: shown ? of(shown) : null, lost: shownLost };
}

window.borvaneDesign = {
    exec: exec,
    html: documentHtml,
    texts: texts,
    bodyHtml: function () { return document.body ? document.body.innerHTML : null; },
    attributes: readAttributes,
    elementHtml: elementHtml,
    // Changes the page as a command does: the serial says when it is done.
    change: function (kind, a, b, serial) {
        lastSerial = serial;
        keepShown();
        if (kind === 'attributes') writeAttributes(a, b);
        else if (kind === 'element') setElementHtml(a, b);
        else if (kind === 'paste') pasteHtml(a);
        schedulePush();
    },
    setUnmodified: function () { modified = false; shown = null; shownLost = false; schedulePush(); }
};

document.adoptedStyleSheets = document.adoptedStyleSheets.concat([optionSheet]);
new MutationObserver(function () {
    if (shown === null) shownLost = true;
    modified = true;
    schedulePush();
})
    .observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
document.addEventListener('selectionchange', schedulePush);
// Every change the user makes is announced by one of these before it is made.
['beforeinput', 'cut', 'paste', 'drop'].forEach(kind => document.addEventListener(kind, keepShown, true));
new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    push(true);
});
})();
)JS");
}

} // namespace DesignBridgeScript
