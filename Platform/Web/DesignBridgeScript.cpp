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

function exec(id, arg, serial) {
    lastSerial = serial;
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

function documentHtml() {
    const dt = document.doctype;
    let head = '';
    if (dt) {
        head = '<!DOCTYPE ' + dt.name;
        if (dt.publicId) head += ' PUBLIC "' + dt.publicId + '"';
        if (dt.systemId) head += (dt.publicId ? '' : ' SYSTEM') + ' "' + dt.systemId + '"';
        head += '>\r\n';
    }
    return head + document.documentElement.outerHTML;
}

window.borvaneDesign = {
    exec: exec,
    html: documentHtml,
    bodyHtml: function () { return document.body ? document.body.innerHTML : null; },
    attributes: readAttributes,
    elementHtml: elementHtml,
    // Changes the page as a command does: the serial says when it is done.
    change: function (kind, a, b, serial) {
        lastSerial = serial;
        if (kind === 'attributes') writeAttributes(a, b);
        else if (kind === 'element') setElementHtml(a, b);
        else if (kind === 'paste') pasteHtml(a);
        schedulePush();
    },
    setUnmodified: function () { modified = false; schedulePush(); }
};

document.adoptedStyleSheets = document.adoptedStyleSheets.concat([optionSheet]);
new MutationObserver(function () { modified = true; schedulePush(); })
    .observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
document.addEventListener('selectionchange', schedulePush);
new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    push(true);
});
})();
)JS");
}

} // namespace DesignBridgeScript
