// qkUtil.js
// Die Umrechnungsfaktoren der Währungen nach ISO-Code: so viel der Währung ist ein Euro.
// Die Grundeinstellungen schreiben den Block zwischen den beiden Markierungen neu.
var qkCurrFactor = new Array();
// --- Konfigurierbares Array Start
qkCurrFactor["BEF"]= 40.339900;    // Belgische Franc
qkCurrFactor["DEM"]= 1.955830;    // Deutsche Mark
qkCurrFactor["EUR"]= 1.000000;    // Euro
qkCurrFactor["FIM"]= 5.945730;    // Finnische Mark
qkCurrFactor["FRF"]= 6.559570;    // Französische Franc
qkCurrFactor["GRD"]= 340.750000;    // Griechische Drachme
qkCurrFactor["IEP"]= 0.787564;    // Irisches Pfund
qkCurrFactor["ITL"]= 1936.270000;    // Italienische Lira
qkCurrFactor["NLG"]= 2.203710;    // Niederländische Gulden
qkCurrFactor["ATS"]= 13.760300;    // Österreichische Schilling
qkCurrFactor["PTE"]= 200.482000;    // Portugisische Escudo
qkCurrFactor["ESP"]= 166.386000;    // Spanische Peseta
qkCurrFactor["CHF"]= 1.538300;    // Schweizer Franken
// --- Konfigurierbares Array Ende
